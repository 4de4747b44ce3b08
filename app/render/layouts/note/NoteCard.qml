import QtQuick
import Nimbril

// A note as a card in the panel: the page to write on when the note is editable, else its
// first six lines.
CardAnatomy {
    id: root

    readonly property var look: NoteViews.look(vesk)

    objectName: "noteCard"
    holds: look.editable ? "surface" : "lines"
    actionBar: Component {
        ActionBar {
            implicitWidth: 160
            vesk: root.vesk
            actions: ActionBars.barActions(root.vesk)
            shortcuts: true
        }
    }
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
            TextEdit {
                id: lines
                objectName: "noteCardText"
                x: 38
                width: parent.width - 38 - 6
                text: root.look.card
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: !ViewEnvironment.isStaticRender
                selectionColor: Qt.rgba(1, 1, 1, 0.22)
                wrapMode: TextEdit.Wrap
                font.pixelSize: NoteViews.fontSize
                color: root.look.isEmpty ? NotchPalette.tertiary : NotchPalette.primary
            }
        }
    }
}
