import QtQuick
import Nimbril

// The body of an action-only tile: its subtitle in up to two lines, else its title as large as
// a value, squeezed to fit.
Text {
    id: root

    required property tileLook look

    readonly property bool hasSubtitle: look.subtitle !== ""

    text: hasSubtitle ? look.subtitle : look.title
    font: hasSubtitle ? Typography.label : Typography.rowValue
    color: hasSubtitle ? NotchPalette.secondary : look.valueColor
    wrapMode: hasSubtitle ? Text.Wrap : Text.NoWrap
    maximumLineCount: hasSubtitle ? 2 : 1
    fontSizeMode: hasSubtitle ? Text.FixedSize : Text.HorizontalFit
    minimumPixelSize: Math.floor(Typography.rowValue.pixelSize * 0.7)
    elide: Text.ElideRight
    textFormat: Text.PlainText
}
