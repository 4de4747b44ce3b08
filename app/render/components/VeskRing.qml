import QtQuick
import Nimbril

// The attention ring laid over a card's icon: while active, a circle of the icon's size in
// the tone's colour grows to 2.6 times its size and fades, once every 9 seconds. Under
// Reduce Motion it holds still at 1.7 times the size and 0.8 opacity; in a static render it
// does not run. It takes no pointer events.
Item {
    id: root

    property bool isActive: false
    property int tone: Tone.Warning

    readonly property bool holdsStill: ViewEnvironment.reduceMotion
    readonly property bool runs: isActive && !holdsStill && !ViewEnvironment.isStaticRender
    readonly property motionCurve grow: ViewEnvironment.motion.easeOut(1.0)
    property real ringScale: 1.0
    property real ringOpacity: 0.0

    visible: isActive
    enabled: false

    Rectangle {
        objectName: "veskRing"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        radius: width / 2
        color: "transparent"
        border.width: 1.5
        border.color: Tone.color(root.tone)
        antialiasing: true
        scale: root.holdsStill ? 1.7 : root.ringScale
        opacity: root.holdsStill ? 0.8 : root.ringOpacity
    }

    SequentialAnimation {
        running: root.runs
        loops: Animation.Infinite

        ScriptAction {
            script: {
                root.ringScale = 1.0;
                root.ringOpacity = 0.85;
            }
        }
        ParallelAnimation {
            NumberAnimation {
                target: root
                property: "ringScale"
                to: 2.6
                duration: root.grow.duration
                easing: root.grow.easing
            }
            NumberAnimation {
                target: root
                property: "ringOpacity"
                to: 0
                duration: root.grow.duration
                easing: root.grow.easing
            }
        }
        // The next ripple starts 9 seconds after this one began.
        PauseAnimation {
            duration: 8000
        }
    }
}
