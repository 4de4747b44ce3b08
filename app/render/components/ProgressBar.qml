import QtQuick
import Nimbril

// A horizontal capsule: the track in the fill colour and the share done in the tone's colour
// from the leading edge. Without a fraction (undefined or NaN) the work is open-ended: a
// dashed line in the tone's colour runs through the track instead. A new fraction grows or
// shrinks the fill with Motion.number, whatever Reduce Motion says. The caller sets the
// height and gives the label.
Item {
    id: root

    property var fraction
    property int tone: Tone.Neutral
    readonly property bool animates: !ViewEnvironment.isStaticRender

    implicitHeight: 4
    Accessible.ignored: true

    AnimatedFraction {
        id: animated
        fraction: root.fraction
        animates: root.animates
    }

    ProgressBarCanvas {
        id: canvas
        objectName: "progressBarCanvas"
        x: -bleed
        width: root.width + 2 * bleed
        height: root.height
        fraction: animated.shown
        color: Tone.color(root.tone)
    }
}
