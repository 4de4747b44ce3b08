import QtQuick
import Nimbril

// A note as a card in the panel: the page to write on when the note is editable, else its
// first six lines, at most six lines tall.
CardAnatomy {
    id: root

    readonly property noteLook look: NoteViews.look(vesk)

    objectName: "noteCard"
    holds: look.editable ? "surface" : "lines"
    content: root.look.editable ? page : readOnly

    Component {
        id: page
        NotePage {
            vesk: root.vesk
            onCard: true
        }
    }

    Component {
        id: readOnly
        Item {
            implicitHeight: lines.implicitHeight
            Text {
                id: lines
                objectName: "noteCardText"
                x: 38
                width: parent.width - 38 - 6
                text: root.look.card
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                font.pixelSize: NoteViews.fontSize
                lineHeightMode: Text.FixedHeight
                lineHeight: metrics.height + NoteViews.lineSpacing
                color: root.look.isEmpty ? NotchPalette.tertiary : NotchPalette.primary
            }
        }
    }

    FontMetrics {
        id: metrics
        font.pixelSize: NoteViews.fontSize
    }
}
