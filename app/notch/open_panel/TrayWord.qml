import QtQuick
import Nimbril

// One word of the tool tray: its title, lit while selected (the keyboard's stop) or hovered. A
// selected word stays drawn as selected under the pointer.
MouseArea {
    id: root

    required property string title
    required property string wordID
    required property color restingColor
    property bool isSelected: false
    readonly property motionCurve curve: ViewEnvironment.motion.hover

    signal opened(string id)

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 26
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: root.opened(root.wordID)

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: isSelected
    KeyboardFocus.selected: isSelected
    Accessible.onPressAction: root.opened(root.wordID)

    Rectangle {
        objectName: "trayWordFill"
        anchors.fill: parent
        radius: 7
        color: root.isSelected ? NotchPalette.fillStrong : root.containsMouse ? NotchPalette.fill : "transparent"
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }
    Text {
        id: label
        objectName: "trayWordTitle"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: Typography.label
        color: root.isSelected || root.containsMouse ? NotchPalette.primary : root.restingColor
        maximumLineCount: 1
        textFormat: Text.PlainText
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }
}
