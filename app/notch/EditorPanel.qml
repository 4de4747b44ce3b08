import QtQuick
import Nimbril

// The draft's panel as it will look: one line per row or card, strips of tiles, each piece the
// panel's own card view (or a placeholder until its source has cards), selectable, removable and
// draggable through its editable item; cards dragged here land between the lines.
Item {
    id: panel

    required property QtObject editor
    required property Item editorView

    readonly property QtObject content: editor.content
    readonly property var lines: content ? content.panelLines : []
    readonly property int itemCount: editor.panelItems.length
    readonly property bool isTarget: editor.targetZone === "panel"
    // Only cards and sources go into the panel.
    readonly property bool isAvailable: editor.dragging && !editor.dragIsTool

    objectName: "editorPanel"
    implicitHeight: stack.implicitHeight + 8

    Component.onCompleted: editorView.registerZone("panel", panel)
    Component.onDestruction: editorView.unregisterZone("panel")

    function caretAt(piece) {
        return isTarget && piece.isFirst && editor.targetIndex === piece.index;
    }

    component Piece: EditableItem {
        id: wrapper
        required property var piece
        property bool isHero: false
        property bool vertical: false

        objectName: "panelPiece_" + piece.key
        editor: panel.editor
        editorView: panel.editorView
        zone: "panel"
        key: piece.key
        standsFor: piece.standsFor

        EditorPanelItem {
            width: wrapper.width
            piece: wrapper.piece
            isHero: wrapper.isHero
        }
        InsertionCaret {
            visible: panel.caretAt(wrapper.piece)
            vertical: wrapper.vertical
            x: vertical ? -3.5 : 0
            y: vertical ? (wrapper.height - height) / 2 : -3
            width: vertical ? 2 : wrapper.width
        }
    }

    DropZoneOutline {
        anchors.fill: parent
        isTarget: panel.isTarget
        isAvailable: panel.isAvailable
        radius: 14
        showsAtRest: false
    }

    Column {
        id: stack
        x: 4
        y: 4
        width: parent.width - 8
        spacing: 4
        ViewEnvironment.listDensity: panel.content && panel.content.panelCompact ? "compact" : "comfortable"

        Item {
            objectName: "editorPanelEmpty"
            visible: panel.lines.length === 0
            width: parent.width
            height: visible ? Math.max(56, emptyText.implicitHeight) : 0
            Text {
                id: emptyText
                anchors.centerIn: parent
                text: qsTr("Drag vesks here from below")
                textFormat: Text.PlainText
                font: Typography.body
                color: NotchPalette.tertiary
            }
        }

        Repeater {
            model: panel.lines
            delegate: Loader {
                id: line
                required property var modelData
                objectName: "editorPanelLine"
                width: stack.width
                sourceComponent: modelData.kind === EditorLineKind.Tiles ? strip : single

                Component {
                    id: single
                    Piece {
                        piece: line.modelData.pieces[0]
                        isHero: line.modelData.hero
                        vertical: false
                    }
                }
                Component {
                    id: strip
                    Item {
                        implicitHeight: tiles.implicitHeight + 8
                        TileStrip {
                            id: tiles
                            y: 4
                            width: parent.width
                            count: line.modelData.pieces.length
                            Repeater {
                                model: line.modelData.pieces
                                delegate: Piece {
                                    required property var modelData
                                    piece: modelData
                                    vertical: true
                                }
                            }
                        }
                    }
                }
            }
        }

        InsertionCaret {
            objectName: "editorPanelEndCaret"
            visible: panel.isTarget && panel.lines.length > 0 && panel.editor.targetIndex >= panel.itemCount
            vertical: false
            width: parent.width
        }
    }
}
