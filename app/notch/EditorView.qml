import QtQuick
import Nimbril

// What the open notch shows while the layout editor runs: the editor's ears level with the
// notch, the panel and the tray, the dock, and the footer. Every frame the editor judges drops
// by is measured in this view's coordinates: its places and items register here, and at each
// move of a drag their bounds are mapped into it and handed to the editor with the pointer.
Item {
    id: root

    required property QtObject editor
    required property size notchSize
    required property real openWidth
    property QtObject interactions: null

    // The column's height under the ears, for the notch to size itself by.
    signal heightReported(real height)
    // The same height, read by whoever missed the report made while the view was being made.
    readonly property real contentHeight: ears.height + 12 + column.height + 16

    property var zones: ({})
    // Where the pointer is during a drag, in this view.
    property point dragAt: Qt.point(0, 0)
    property var items: []

    // Set once the editor has drawn its first frame.
    property bool shownOnce: false
    Component.onCompleted: shownOnce = true

    readonly property motionCurve rowCurve: ViewEnvironment.motion.row
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover

    // The dock and the inspector take each other's place, the one coming in fading in.
    component FadeIn: NumberAnimation {
        property: "opacity"
        from: 0
        to: 1
        duration: root.rowCurve.duration
        easing: root.rowCurve.easing
    }

    function registerZone(name, zone) { zones[name] = zone; }
    function unregisterZone(name) { delete zones[name]; }
    function registerItem(item) { items.push(item); }
    function unregisterItem(item) {
        const at = items.indexOf(item);
        if (at >= 0)
            items.splice(at, 1);
    }
    function dragMoved(zone, key, x, y, isTool) {
        for (const name in zones) {
            const z = zones[name];
            const p = z.mapToItem(root, 0, 0);
            editor.setZoneFrame(name, p.x, p.y, z.width, z.height);
        }
        for (const item of items) {
            // An ear draws one of its renderings; the others keep measuring, unseen.
            if (!item.visible)
                continue;
            const p = item.mapToItem(root, 0, 0);
            editor.setItemFrame(item.zone, item.key, p.x, p.y, item.width, item.height);
            if (item.standsFor !== "")
                editor.setItemFrame(item.zone, item.standsFor, p.x, p.y, item.width, item.height);
        }
        dragAt = Qt.point(x, y);
        editor.moveDrag(zone, key, x, y, isTool === true);
    }

    EditorEars {
        id: ears
        width: root.width
        editor: root.editor
        editorView: root
        notchSize: root.notchSize
    }

    Column {
        id: column
        objectName: "editorColumn"
        y: ears.height + 12
        x: 30
        width: root.width - 60
        spacing: 12
        onHeightChanged: root.heightReported(ears.height + 12 + height + 16)
        Component.onCompleted: root.heightReported(ears.height + 12 + height + 16)

        // The places scroll within a limit that leaves the dock and the footer in view; each add
        // and each new selection scrolls them to their end.
        ClippedScroll {
            id: places
            objectName: "editorPlaces"
            width: column.width
            maxHeight: root.editor.scrollLimit(root.editor.selectedKey === "", dockSlot.height)
            revealsEndFor: root.editor.reveals > 0 ? root.editor.reveals : null

            Column {
                width: places.width
                spacing: 12
                Row {
                    objectName: "fullEarWarning"
                    visible: root.editor.fullEarWarning !== ""
                    spacing: 4
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "exclamationmark.circle"
                        size: 11
                        color: NotchPalette.secondary
                    }
                    Text {
                        text: root.editor.fullEarWarning
                        textFormat: Text.PlainText
                        font: Typography.caption
                        color: NotchPalette.secondary
                    }
                }

                EditorPanel {
                    editor: root.editor
                    editorView: root
                    width: Math.min(column.width, root.openWidth - 60)
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                EditorTray {
                    editor: root.editor
                    editorView: root
                    width: Math.min(column.width, root.openWidth - 60)
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                Loader {
                    id: inspectorSlot
                    objectName: "editorInspectorSlot"
                    active: root.editor.selectedKey !== ""
                    visible: active
                    width: column.width
                    onLoaded: if (!ViewEnvironment.isStaticRender) inspectorFade.restart()
                    FadeIn { id: inspectorFade; target: inspectorSlot }
                    sourceComponent: EditorInspector {
                        editor: root.editor
                    }
                }
            }
        }
        Loader {
            id: dockSlot
            objectName: "editorDockSlot"
            active: root.editor.selectedKey === ""
            visible: active
            width: column.width
            onLoaded: if (!ViewEnvironment.isStaticRender && root.shownOnce) dockFade.restart()
            FadeIn { id: dockFade; target: dockSlot }
            sourceComponent: EditorDock {
                editor: root.editor
                editorView: root
                interactions: root.interactions
            }
        }
        EditorFooter {
            width: column.width
            editor: root.editor
            interactions: root.interactions
            onDone: if (root.interactions) root.interactions.finishEditing(true)
            onCancel: if (root.interactions) root.interactions.finishEditing(false)
        }
    }

    // The dragged item under the pointer, centred on it: its symbol in its tint and its title on
    // an opaque dark capsule with a hairline and a shadow; faded while it would land nowhere.
    Item {
        objectName: "dragPreview"
        visible: root.editor.dragging && root.editor.dragTitle !== ""
        z: 10
        x: Math.round(root.dragAt.x - width / 2)
        y: Math.round(root.dragAt.y - height / 2)
        width: Math.ceil(previewRow.implicitWidth + 16)
        height: Math.ceil(previewRow.implicitHeight + 12)
        opacity: root.editor.targetZone !== "" ? 1 : 0.6
        Behavior on opacity { NumberAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }

        // The shadow: black at half opacity, blurred 10 points, 4 points down.
        SoftShadow {
            id: previewShadow
            objectName: "dragPreviewShadow"
            x: -reach
            y: 4 - reach
            width: parent.width + 2 * reach
            height: parent.height + 2 * reach
            cornerRadius: parent.height / 2
            blurRadius: 10
            color: Qt.rgba(0, 0, 0, 0.5)
        }
        Rectangle {
            objectName: "dragPreviewCapsule"
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(0.2, 0.2, 0.2, 1)
            border.width: 1
            border.color: Qt.tint(Qt.rgba(0.2, 0.2, 0.2, 1), NotchPalette.hairline)
        }
        Row {
            id: previewRow
            anchors.centerIn: parent
            spacing: 6
            SymbolImage {
                objectName: "dragPreviewSymbol"
                visible: root.editor.dragSymbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.editor.dragSymbol
                size: 11
                color: root.editor.dragSymbolColor
            }
            Text {
                objectName: "dragPreviewTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.editor.dragTitle
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.primary
            }
        }
    }
}
