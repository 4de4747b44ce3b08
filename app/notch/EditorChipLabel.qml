import QtQuick
import Nimbril

// A placed item as the editor shows it until the live ear chip and catalog symbol are drawn
// here: its catalog title, or its key.
Item {
    required property string title
    property bool tight: false

    implicitWidth: label.implicitWidth + (tight ? 4 : 12)
    implicitHeight: label.implicitHeight + 6

    Text {
        id: label
        anchors.centerIn: parent
        text: parent.title
        textFormat: Text.PlainText
        font: Typography.compactLabel
        color: NotchPalette.secondary
    }
}
