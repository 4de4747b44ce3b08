import QtQuick
import Nimbril

// A note beside the closed notch: its first line, short, or "—" for an empty note.
Text {
    id: root

    required property vesk vesk
    readonly property noteLook look: NoteViews.look(vesk)

    objectName: "noteGlance"
    text: look.glance
    textFormat: Text.PlainText
    font: Typography.compactLabel
    color: look.isEmpty ? NotchPalette.tertiary : NotchPalette.primary
    maximumLineCount: 1
    elide: Text.ElideRight
}
