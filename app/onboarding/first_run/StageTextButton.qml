import QtQuick
import Nimbril

// A quiet text button of the stage, pressable over its whole rectangle.
Text {
    id: root

    property string title
    signal clicked

    text: title
    textFormat: Text.PlainText
    color: NotchPalette.secondary
    font.pixelSize: 12
    font.weight: Font.Medium
    Accessible.role: Accessible.Button
    Accessible.name: title

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
