import QtQuick
import Nimbril

// A note as a tile's value: its first three lines, never squeezed below their height.
Text {
    id: root

    required property vesk vesk
    readonly property noteLook look: NoteViews.look(vesk)

    objectName: "noteTileBody"
    text: look.tile
    textFormat: Text.PlainText
    font: Typography.body
    color: look.isEmpty ? NotchPalette.tertiary : NotchPalette.primary
    wrapMode: Text.Wrap
    maximumLineCount: 3
    elide: Text.ElideRight
    height: implicitHeight
}
