import QtQuick
import Nimbril

// A pressable capsule of the connect step: a symbol and a title in 12 pt semibold on the
// strong fill, as the preference form's link and alternative are drawn.
Rectangle {
    id: chip
    property string title
    property string symbol
    signal clicked
    width: chipLabel.implicitWidth + 24
    height: 28
    radius: 14
    color: NotchPalette.fillStrong
    Row {
        id: chipLabel
        anchors.centerIn: parent
        spacing: 5
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.symbol !== ""
            symbol: chip.symbol
            size: 12
            color: NotchPalette.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title
            textFormat: Text.PlainText
            color: NotchPalette.primary
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.clicked()
    }
}
