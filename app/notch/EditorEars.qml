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
        id: zone
        required property string side
        readonly property bool left: side === "left"
        readonly property var items: left ? ears.editor.leftItems : ears.editor.rightItems
        readonly property bool isTarget: ears.editor.targetZone === side
        readonly property bool isAvailable: left ? ears.editor.leftAvailable : ears.editor.rightAvailable

        objectName: left ? "editorLeftEar" : "editorRightEar"
        width: (ears.width - 40 - ears.notchSize.width - 6) / 2
        height: ears.height
        clip: true

        Component.onCompleted: ears.editorView.registerZone(side, zone)
        Component.onDestruction: ears.editorView.unregisterZone(side)

        DropZoneOutline {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: 3
            isTarget: zone.isTarget
            isAvailable: zone.isAvailable
            showsAtRest: true
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: zone.left ? parent.width - width - 6 : 6
            spacing: 6
            Repeater {
                model: zone.items
                delegate: Row {
                    id: slot
                    required property var modelData
                    required property int index
                    spacing: 6
                    Rectangle {
                        objectName: "insertionCaret"
                        visible: zone.isTarget && ears.editor.targetIndex === slot.index
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2
                        height: 18
                        radius: 1
                        color: NotchPalette.primary
                    }
                    EditableItem {
                        objectName: "earChip_" + slot.modelData.key
                        editor: ears.editor
                        editorView: ears.editorView
                        zone: zone.side
                        key: slot.modelData.key
                        EditorChipLabel { title: slot.modelData.title }
                    }
                }
            }
            Rectangle {
                objectName: "insertionCaret"
                visible: zone.isTarget && ears.editor.targetIndex >= zone.items.length
                anchors.verticalCenter: parent.verticalCenter
                width: 2
                height: 18
                radius: 1
                color: NotchPalette.primary
            }
        }

        Text {
            visible: zone.items.length === 0 && !zone.isTarget
            anchors.verticalCenter: parent.verticalCenter
            x: zone.left ? parent.width - width - 6 : 6
            text: zone.left ? "Left ear" : "Right ear"
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }

    Zone { side: "left"; x: 20 }
    Zone { side: "right"; x: ears.width - 20 - width }
}
