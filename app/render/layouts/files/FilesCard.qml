import QtQuick
import Nimbril

// The file shelf as a card: "Drag all" in the header from two files on, the first three files
// as rows and a "more" line for the rest; the subtitle (or "Nothing here yet") while empty.
CardAnatomy {
    id: root

    property int style: 0
    readonly property filesLook look: Files.look(vesk)

    objectName: "filesCard"
    holds: "lines"
    trailing: root.look.count >= 2 ? handle : null
    content: Column {
        spacing: 0
        FontMetrics {
            id: emptyLineMetrics
            font: Typography.body
        }
        Text {
            objectName: "filesEmptyLine"
            visible: root.look.count === 0
            x: 38
            width: parent.width - 38
            // From the font, not the line's own implicit height, which an eliding text
            // works out again as its height changes.
            height: visible ? Math.max(26, Math.ceil(emptyLineMetrics.height)) : 0
            verticalAlignment: Text.AlignVCenter
            text: root.look.emptyLine
            font: Typography.body
            color: NotchPalette.tertiary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Repeater {
            model: root.look.cardRows
            delegate: HeldFileRow {
                required property var modelData
                width: parent.width
                vesk: root.vesk
                file: modelData
                onCard: true
                hasAirDrop: root.look.hasAirDrop
            }
        }
        Item {
            visible: root.look.more > 0
            width: parent.width
            height: visible ? more.implicitHeight : 0
            CardMore {
                id: more
                objectName: "filesMore"
                anchors.right: parent.right
                vesk: root.vesk
                count: root.look.more
            }
        }
    }

    Component {
        id: handle
        DragAllHandle {
            vesk: root.vesk
            look: root.look
        }
    }
}
