import QtQuick
import Nimbril

// A symbol by name, drawn from the icon font centred in a square of `size` points. The font's
// glyphs fill 20 of its 24 units, so a pixel size of 1.2 × size draws a glyph about `size`
// tall, as a symbol of that point size is. A name that is not listed draws nothing. The icon
// font has one weight, so symbols asked for in medium or bold all draw in it.
Item {
    id: root

    property string symbol
    property real size: 12
    property color color: NotchPalette.primary

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Text {
        anchors.fill: parent
        text: Symbols.glyph(root.symbol)
        color: root.color
        font.family: Symbols.fontFamily
        font.pixelSize: Math.max(1, Math.round(root.size * 1.2))
        font.hintingPreference: Font.PreferNoHinting
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }
}
