import QtQuick
import Nimbril

// A clipboard history as a card: its count in the header, the three newest clips, and a "more"
// line for the rest; the subtitle (or "Nothing copied yet") while it is empty.
CardAnatomy {
    id: root

    property int style: 0
    readonly property clipsLook look: Clips.look(vesk, "")

    objectName: "clipsCard"
    holds: "lines"
    trailing: Text {
        objectName: "clipsCount"
        text: root.look.countText
        font: Typography.rowValue
        color: NotchPalette.secondary
        textFormat: Text.PlainText
    }
    content: Column {
        spacing: 0
        Text {
            objectName: "clipsEmptyLine"
            visible: root.look.count === 0
            x: 38
            width: parent.width - 38
            height: visible ? Math.max(26, implicitHeight) : 0
            verticalAlignment: Text.AlignVCenter
            text: root.look.emptyLine
            font: Typography.body
            color: NotchPalette.tertiary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Repeater {
            model: root.look.cardClips
            delegate: ClipRow {
                required property var modelData
                width: parent.width
                vesk: root.vesk
                clip: modelData
                pastes: root.look.pastes
                onCard: true
            }
        }
        Item {
            visible: root.look.more > 0
            width: parent.width
            height: visible ? more.implicitHeight : 0
            CardMore {
                id: more
                objectName: "clipsMore"
                anchors.right: parent.right
                vesk: root.vesk
                count: root.look.more
            }
        }
    }
}
