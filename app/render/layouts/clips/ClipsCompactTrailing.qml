import QtQuick
import Nimbril

// A clipboard history's glance: how many copies it holds.
Text {
    required property vesk vesk
    property int style: 0

    objectName: "clipsCompact"
    text: Clips.look(vesk, "").countText
    font: Typography.compactValue
    color: NotchPalette.primary
    textFormat: Text.PlainText
}
