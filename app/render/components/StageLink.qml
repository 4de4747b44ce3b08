import QtQuick
import Nimbril

// The connector between two stage glyphs: a capsule filling the frame its container gives it,
// lit once the stage before it has succeeded. A change of light recolours with Motion.row.
Rectangle {
    id: root

    property bool lit: false
    property bool dimmed: false
    readonly property motionCurve recolour: ViewEnvironment.motion.row

    radius: Math.min(width, height) / 2
    color: Pipeline.linkColor(lit)
    opacity: dimmed ? 0.4 : 1
    antialiasing: true
    Accessible.ignored: true

    Behavior on color {
        enabled: root.recolour.duration > 0
        ColorAnimation {
            duration: root.recolour.duration
            easing: root.recolour.easing
        }
    }
}
