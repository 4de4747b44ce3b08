import QtQuick
import Nimbril

// One quiet line on whose connection this is: "Personal." or "Belongs to the account.", then
// the admins and approval that apply. It wraps under itself; the symbol keeps to the first line.
Row {
    id: root
    objectName: "accessLine"

    // {owner, line, symbol} of the way.
    property var way: ({})

    spacing: 8

    SymbolImage {
        objectName: "accessSymbol"
        width: 14
        y: Math.max(0, text.baselineOffset - 10)
        symbol: root.way.symbol || ""
        size: 10
        color: NotchPalette.tertiary
    }
    Text {
        id: text
        objectName: "accessText"
        width: root.width - 22
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        color: NotchPalette.tertiary
        font.family: Typography.peekAmount.family
        font.pixelSize: 11
        text: "<b><font color=\"" + NotchPalette.secondary + "\">" + escaped(root.way.owner || "") + "</font></b> "
              + escaped(root.way.line || "")
        function escaped(value) {
            return value.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
        }
    }
}
