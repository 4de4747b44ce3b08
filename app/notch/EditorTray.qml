import QtQuick
import Nimbril

// The draft's tool tray as words in tray order, wrapping: reordered by dragging, added to from
// the dock, selected by a click, removed by the badge. The words the notch's tray has no room for
// are dimmed, and a note under them says where those tools are.
Item {
    id: tray

    required property QtObject editor
    required property Item editorView

    readonly property QtObject content: editor.content
    readonly property var words: content ? content.trayWords : []
    readonly property bool isTarget: editor.targetZone === "tray"
    // Only tools go into the tray.
    readonly property bool isAvailable: editor.dragging && editor.dragIsTool

    objectName: "editorTray"
    implicitHeight: stack.implicitHeight + 8

    Component.onCompleted: editorView.registerZone("tray", tray)
    Component.onDestruction: editorView.unregisterZone("tray")

    DropZoneOutline {
        anchors.fill: parent
        isTarget: tray.isTarget
        isAvailable: tray.isAvailable
        radius: 12
        showsAtRest: false
    }

    Column {
        id: stack
        x: 4
        y: 4
        width: parent.width - 8
        spacing: 4

        FlowLayout {
            id: flow
            width: parent.width
            spacing: 2
            lineSpacing: 2
            Repeater {
                model: tray.words
                delegate: Row {
                    id: slot
                    required property var modelData
                    required property int index
                    spacing: 2
                    InsertionCaret {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: tray.isTarget && tray.editor.targetIndex === slot.index
                    }
                    EditableItem {
                        objectName: "trayWord_" + slot.modelData.key
                        editor: tray.editor
                        editorView: tray.editorView
                        zone: "tray"
                        key: slot.modelData.key
                        EditorTrayWord {
                            title: slot.modelData.title
                            fits: slot.modelData.fits
                        }
                    }
                }
            }
            InsertionCaret {
                objectName: "trayEndCaret"
                visible: tray.isTarget && tray.editor.targetIndex >= tray.words.length
                height: visible ? 18 : 0
            }
        }

        Item {
            objectName: "editorTrayEmpty"
            visible: tray.words.length === 0
            width: parent.width
            height: visible ? Math.max(44, emptyText.implicitHeight) : 0
            Text {
                id: emptyText
                anchors.centerIn: parent
                text: qsTr("Drag tools here from below")
                textFormat: Text.PlainText
                font: Typography.body
                color: NotchPalette.tertiary
            }
        }

        Text {
            objectName: "editorTrayNote"
            visible: tray.words.length > 0 && tray.content !== null && tray.content.trayOverflows
            leftPadding: 8
            rightPadding: 8
            text: qsTr("The dimmed ones don't fit in the tray. They're in All Tools.")
            textFormat: Text.PlainText
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }
}
