import QtQuick
import Nimbril

// One quick choice: its label in a capsule that lights while the pointer is over it.
MouseArea {
    id: root

    required property string label
    readonly property motionCurve curve: ViewEnvironment.motion.hover

    implicitWidth: text.implicitWidth + 16
    implicitHeight: 24
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.containsMouse ? NotchPalette.fill : "transparent"
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }
    Text {
        id: text
        objectName: "quickWord"
        anchors.centerIn: parent
        text: root.label
        font: Typography.body
        color: root.containsMouse ? NotchPalette.primary : NotchPalette.secondary
        maximumLineCount: 1
        textFormat: Text.PlainText
    }
}
