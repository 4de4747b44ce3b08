import QtQuick
import Nimbril

// The editor's top row, level with the notch: the draft's left and right ear items as chips on
// either side of a gap 6 pt wider than the notch, each ear hugging the notch inside its outline.
Item {
    id: ears

    required property QtObject editor
    required property Item editorView
    required property size notchSize

    height: Math.max(notchSize.height, 32)

    component Zone: Item {
        id: ear
        required property string side
        readonly property bool isLeft: side === "left"
        readonly property var items: isLeft ? ears.editor.leftItems : ears.editor.rightItems
        readonly property bool isTarget: ears.editor.targetZone === side
        readonly property bool isAvailable: isLeft ? ears.editor.leftAvailable : ears.editor.rightAvailable

        objectName: isLeft ? "editorLeftEar" : "editorRightEar"
        width: (ears.width - 40 - ears.notchSize.width - 6) / 2
        height: ears.height
        clip: true

        Component.onCompleted: ears.editorView.registerZone(side, ear)
        Component.onDestruction: ears.editorView.unregisterZone(side)

        DropZoneOutline {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: 3
            isTarget: ear.isTarget
            isAvailable: ear.isAvailable
            showsAtRest: true
        }

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            x: ear.isLeft ? parent.width - width - 6 : 6
            spacing: 6
            Repeater {
                id: chips
                model: ear.items
                delegate: EditableItem {
                    required property var modelData
                    objectName: "earChip_" + modelData.key
                    editor: ears.editor
                    editorView: ears.editorView
                    zone: ear.side
                    key: modelData.key
                    Row {
                        spacing: 2
                        // The catalog's symbol, in the key's tint.
                        SymbolImage {
                            objectName: "chipSymbol_" + modelData.key
                            visible: (modelData.symbol || "") !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: modelData.symbol || ""
                            size: 11
                            color: modelData.symbolColor || NotchPalette.secondary
                        }
                        EditorChipLabel { title: modelData.title }
                        // The ear's rule when it is not "always".
                        SymbolImage {
                            objectName: "ruleBadge_" + modelData.key
                            visible: (modelData.badge || "") !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: modelData.badge || ""
                            size: 9
                            color: NotchPalette.tertiary
                            Accessible.name: modelData.badgeLabel || ""
                            Accessible.description: modelData.badgeHelp || ""
                        }
                    }
                }
            }
        }

        // Where the dragged item would land: in the gap before the chip at the target index, or
        // after the last chip.
        Rectangle {
            objectName: "insertionCaret"
            readonly property int index: ears.editor.targetIndex
            readonly property Item before: index >= 0 && index < chips.count ? chips.itemAt(index) : null
            visible: ear.isTarget
            x: row.x + (before ? before.x - 4 : row.width + 2)
            anchors.verticalCenter: parent.verticalCenter
            width: 2
            height: 18
            radius: 1
            color: NotchPalette.primary
        }

        Text {
            visible: ear.items.length === 0 && !ear.isTarget
            anchors.verticalCenter: parent.verticalCenter
            x: ear.isLeft ? parent.width - width - 6 : 6
            text: ear.isLeft ? "Left ear" : "Right ear"
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }

    Zone { side: "left"; x: 20 }
    Zone { side: "right"; x: ears.width - 20 - width }
}
