import QtQuick
import Nimbril

// One thing the layout editor shows, wrapped so it can be selected by a click, removed by its
// badge and dragged to another place. Its frame in the editor view is reported at each move of
// a drag, through the view that registered it.
Item {
    id: item

    required property QtObject editor
    required property Item editorView
    required property string zone
    required property string key
    property bool removable: true
    // A tool (the tray's words, the dock's tool rows) rather than a card or source.
    property bool isTool: zone === "tray"
    // The whole panel item the first of its several cards stands for, whose frame this one is too.
    property string standsFor: ""
    // A click selects, unless the item acts on it itself (the dock's rows add).
    property bool selects: true
    signal activated
    default property alias content: holder.data

    readonly property bool dragged: editor.dragging && editor.dragZone === zone && editor.dragKey === key
    readonly property bool selected: editor.selectedZone === zone && editor.selectedKey === key
    readonly property bool showsBadge: removable && !dragged && (selected || hover.hovered || badgeHover.hovered)

    // Sized by what it wraps (its first child).
    readonly property Item wrapped: holder.children.length > 0 ? holder.children[0] : null
    implicitWidth: wrapped ? wrapped.implicitWidth : 0
    implicitHeight: wrapped ? wrapped.implicitHeight : 0
    opacity: dragged ? 0.3 : 1
    // A drag's start and end, a hover and a selection ease in; a static render draws at once.
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row
    Behavior on opacity { NumberAnimation { duration: item.hoverCurve.duration; easing: item.hoverCurve.easing } }

    Component.onCompleted: editorView.registerItem(item)
    Component.onDestruction: editorView.unregisterItem(item)

    Rectangle {
        objectName: "editableFill"
        anchors.fill: parent
        radius: 10
        color: hover.hovered && !item.dragged ? NotchPalette.fill : "transparent"
        border.width: 1
        border.color: Qt.rgba(NotchPalette.primary.r, NotchPalette.primary.g, NotchPalette.primary.b,
                              item.selected ? 0.7 : 0)
        Behavior on color { ColorAnimation { duration: item.hoverCurve.duration; easing: item.hoverCurve.easing } }
        Behavior on border.color { ColorAnimation { duration: item.rowCurve.duration; easing: item.rowCurve.easing } }
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    HoverHandler { id: hover }
    TapHandler {
        onTapped: {
            if (item.selects)
                item.editor.toggleSelection(item.zone, item.key);
            else
                item.activated();
        }
    }
    DragHandler {
        id: drag
        objectName: "editableDrag"
        target: null
        dragThreshold: 4
        onCentroidChanged: {
            if (!active)
                return;
            const at = item.mapToItem(item.editorView, centroid.position.x, centroid.position.y);
            item.editorView.dragMoved(item.zone, item.key, at.x, at.y, item.isTool);
        }
        onActiveChanged: {
            if (!active)
                item.editor.endDrag();
        }
    }

    // The remove badge over the top-left corner, sticking out of it.
    Rectangle {
        objectName: "removeBadge"
        visible: item.showsBadge
        x: -8.5
        y: -8.5
        width: 20
        height: 20
        radius: 10
        color: Qt.rgba(0.28, 0.28, 0.28, 1)
        Accessible.name: "Remove"
        SymbolImage {
            anchors.centerIn: parent
            symbol: "minus.circle.fill"
            size: 13
            color: NotchPalette.primary
        }
        HoverHandler { id: badgeHover }
        TapHandler {
            onTapped: item.editor.remove(item.zone, item.key)
        }
    }
}
