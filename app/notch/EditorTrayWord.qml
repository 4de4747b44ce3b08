import QtQuick
import Nimbril

// One tool of the editor's tray: its catalog title, dimmed when the notch's tray has no room for
// it. Hover, selection, the remove badge and the drag come from the editable item around it.
Item {
    id: word

    required property string title
    property bool fits: true

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 26

    Text {
        id: label
        objectName: "trayWordLabel"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: word.title
        textFormat: Text.PlainText
        font: Typography.label
        color: word.fits ? NotchPalette.secondary : NotchPalette.tertiary
        maximumLineCount: 1
    }
}
