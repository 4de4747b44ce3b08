import QtQuick
import Nimbril

// One rendering of an ear's chips: full or icon-only, roomy or tight, hugging the notch (the
// left ear's row pinned to its right edge). While a drag aims at the ear, a caret stands in the
// row where the item would land.
Item {
    id: root

    required property Item zone
    required property QtObject editor
    required property Item editorView
    // What the editor's content knows of live cards, by key; may be empty.
    property var liveChips: ({})
    property bool compact: false
    property bool tight: false

    implicitWidth: chips.implicitWidth
    implicitHeight: chips.implicitHeight

    Row {
        id: chips
        x: root.zone.isLeft ? root.width - width : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.tight ? 2 : 6

        Repeater {
            model: root.zone.items
            delegate: Row {
                id: slot
                required property var modelData
                required property int index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                spacing: chips.spacing

                EarCaret { shown: root.zone.isTarget && root.editor.targetIndex === slot.index }
                EditableItem {
                    objectName: "earChip_" + slot.modelData.key
                    anchors.verticalCenter: parent.verticalCenter
                    editor: root.editor
                    editorView: root.editorView
                    zone: root.zone.side
                    key: slot.modelData.key
                    EditorChip {
                        item: slot.modelData
                        live: root.liveChips ? root.liveChips[slot.modelData.key] : undefined
                        compact: root.compact
                        tight: root.tight
                    }
                }
            }
        }
        EarCaret { shown: root.zone.isTarget && root.editor.targetIndex >= root.zone.items.length }
    }

    // The caret fades in and out; it takes its room in the row only while shown.
    component EarCaret: InsertionCaret {
        property bool shown: false
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        visible: shown || opacity > 0
        opacity: shown ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: ViewEnvironment.motion.hover.duration
                easing: ViewEnvironment.motion.hover.easing
            }
        }
    }
}
