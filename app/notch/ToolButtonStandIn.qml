import QtQuick
import Nimbril

// Stands in for the tool kit's button until it is built: a title in a rounded box, filled when
// it is the primary one.
Rectangle {
    id: button

    required property string title
    property bool primary: false
    signal clicked

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 26
    radius: 7
    color: primary ? NotchPalette.primary : NotchPalette.fillStrong

    Text {
        id: label
        anchors.centerIn: parent
        text: button.title
        textFormat: Text.PlainText
        font: Typography.label
        color: button.primary ? NotchPalette.stage : NotchPalette.primary
    }
    TapHandler { onTapped: button.clicked() }
}
