import QtQuick
import Nimbril

// Stands in for the editor's panel, tray and dock until their views exist: the place's items
// as plain labels that can be selected, removed and dragged, inside the place's outline.
Item {
    id: place

    required property string name
    required property var items
    required property QtObject editor
    required property Item editorView

    implicitHeight: Math.max(flow.implicitHeight + 16, 40)

    Component.onCompleted: editorView.registerZone(name, place)
    Component.onDestruction: editorView.unregisterZone(name)

    // Counted by the gallery's view coverage until the place's own view exists.
    Item { objectName: "presentationStandIn" }

    DropZoneOutline {
        anchors.fill: parent
        isTarget: place.editor.targetZone === place.name
        showsAtRest: true
        radius: 10
    }
    Text {
        visible: place.items.length === 0
        anchors.centerIn: parent
        text: place.name
        font: Typography.caption
        color: NotchPalette.tertiary
    }
    Flow {
        id: flow
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 6
        Repeater {
            model: place.items
            delegate: EditableItem {
                required property var modelData
                objectName: place.name + "Item_" + modelData.key
                editor: place.editor
                editorView: place.editorView
                zone: place.name
                key: modelData.key
                EditorChipLabel { title: modelData.title }
            }
        }
    }
}
