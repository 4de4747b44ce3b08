import QtQuick
import Nimbril

// A quiet text button of the dress beat: its symbol, then its title, pressable over the whole.
Row {
    id: root

    property string title
    property string icon
    signal clicked

    spacing: 4
    Accessible.role: Accessible.Button
    Accessible.name: title

    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.icon
        size: 12
        color: NotchPalette.secondary
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        color: NotchPalette.secondary
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    TapHandler {
        enabled: root.enabled
        onTapped: root.clicked()
    }
}
