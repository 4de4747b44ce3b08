import QtQuick
import Nimbril

// Runs a soft white band across its content once when first shown and again at every change
// of `trigger` (the card's time of its last state change). The content and the band are
// clipped to the content's rectangle. Under Reduce Motion, and in a static render, nothing
// shows. The band is drawn with ordinary alpha: the software renderer has no additive blend.
Item {
    id: root

    property real trigger
    default property alias content: holder.data

    property bool isPlaying: false
    property real progress: -0.5
    property bool shown: false
    readonly property motionCurve travel: ViewEnvironment.motion.easeInOut(0.55)

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    clip: true

    function play() {
        if (ViewEnvironment.reduceMotion || ViewEnvironment.isStaticRender)
            return;
        sweep.restart();
    }

    onTriggerChanged: if (shown) play()
    Component.onCompleted: {
        shown = true;
        play();
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        objectName: "successSweepBand"
        visible: root.isPlaying
        x: root.width * root.progress
        width: root.width * 0.6
        height: root.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.5) }
            GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0) }
        }
    }

    SequentialAnimation {
        id: sweep

        ScriptAction {
            script: {
                root.progress = -0.5;
                root.isPlaying = true;
            }
        }
        ParallelAnimation {
            NumberAnimation {
                target: root
                property: "progress"
                to: 1.5
                duration: root.travel.duration
                easing: root.travel.easing
            }
            PauseAnimation {
                duration: 560
            }
        }
        ScriptAction {
            script: root.isPlaying = false
        }
    }
}
