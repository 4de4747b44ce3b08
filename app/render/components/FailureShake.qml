import QtQuick
import Nimbril

// Shakes its content sideways when first shown and at every change of `trigger` (the card's
// time of its last state change): springs to -6, 5, -3 and 0 points, 0.09 seconds apart, and
// comes to rest. Under Reduce Motion, and in a static render, the content stays put.
Item {
    id: root

    property real trigger
    default property alias content: holder.data

    property real xOffset: 0
    property bool shown: false
    readonly property motionCurve step: ViewEnvironment.motion.spring(0.13, 0.7)

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    function play() {
        if (ViewEnvironment.reduceMotion || ViewEnvironment.isStaticRender)
            return;
        shake.restart();
    }

    function moveTo(offset) {
        move.stop();
        move.to = offset;
        move.start();
    }

    onTriggerChanged: if (shown) play()
    Component.onCompleted: {
        shown = true;
        play();
    }

    Item {
        id: holder
        objectName: "failureShakeContent"
        width: root.width
        height: root.height
        x: root.xOffset
    }

    NumberAnimation {
        id: move
        target: root
        property: "xOffset"
        duration: root.step.duration
        easing: root.step.easing
    }

    SequentialAnimation {
        id: shake

        ScriptAction { script: root.moveTo(-6) }
        PauseAnimation { duration: 90 }
        ScriptAction { script: root.moveTo(5) }
        PauseAnimation { duration: 90 }
        ScriptAction { script: root.moveTo(-3) }
        PauseAnimation { duration: 90 }
        ScriptAction { script: root.moveTo(0) }
    }
}
