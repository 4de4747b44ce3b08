import QtQuick
import Nimbril

// The file shelf's glance: how many files it holds.
Text {
    required property vesk vesk
    property int style: 0

    objectName: "filesCompact"
    text: Files.look(vesk).countText
    font: Typography.compactValue
    color: NotchPalette.primary
    textFormat: Text.PlainText
}
