import QtQuick
import Nimbril

// A capsule button of the onboarding's stand-in stage.
Rectangle {
    id: root

    property string title
    property bool prominent: false
    signal clicked

    width: label.implicitWidth + 28
    height: 30
    radius: height / 2
    color: prominent ? NotchPalette.accent : NotchPalette.fillStrong
    Accessible.role: Accessible.Button
    Accessible.name: title

    Text {
        id: label
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        color: root.prominent ? "white" : NotchPalette.primary
        font: Typography.button
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
