import QtQuick
import Nimbril

// Dims its content to 0.45 opacity and brings it back, 0.6 seconds each way, when first shown
// and at every change of `trigger` (the card's time of its last state change). Under Reduce
// Motion, and in a static render, the content stays as it is.
Item {
    id: root

    property real trigger
    default property alias content: holder.data

    property real pulseOpacity: 1.0
    property bool shown: false
    readonly property motionCurve fade: ViewEnvironment.motion.easeInOut(0.6)

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    function play() {
        if (ViewEnvironment.reduceMotion || ViewEnvironment.isStaticRender)
            return;
        pulse.restart();
    }

    onTriggerChanged: if (shown) play()
    Component.onCompleted: {
        shown = true;
        play();
    }

    Item {
        id: holder
        objectName: "stalledPulseContent"
        anchors.fill: parent
        opacity: root.pulseOpacity
    }

    SequentialAnimation {
        id: pulse

        NumberAnimation {
            target: root
            property: "pulseOpacity"
            to: 0.45
            duration: root.fade.duration
            easing: root.fade.easing
        }
        NumberAnimation {
            target: root
            property: "pulseOpacity"
            to: 1.0
            duration: root.fade.duration
            easing: root.fade.easing
        }
    }
}
