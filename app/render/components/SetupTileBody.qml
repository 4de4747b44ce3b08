import QtQuick
import Nimbril

// The body of a tile whose card is still being set up: its subtitle in one line over its first
// action.
Column {
    id: root

    required property vesk vesk
    required property tileLook look

    spacing: 4

    Text {
        width: parent.width
        text: root.look.subtitle
        font: Typography.caption
        color: NotchPalette.secondary
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
    }
    ActionBar {
        width: parent.width
        vesk: root.vesk
        actions: ActionBars.firstAction(root.vesk)
        shortcuts: true
    }
}
