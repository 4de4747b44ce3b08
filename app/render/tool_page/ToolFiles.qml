import QtQuick
import Nimbril

// ToolFiles: one 30-point row per file, its thumbnail, name (shortened in the middle), size
// (none for an empty file) and an arrow; a click shows it in Files, a drag takes it out of the
// notch. The rows lie 2 points in on a filled rounded box. Nothing is laid over the rows in a
// static render.
Rectangle {
    id: root

    property var rows: []
    property QtObject page: null

    objectName: "toolFiles"
    implicitHeight: list.implicitHeight + 4
    radius: 8
    color: NotchPalette.fill

    Column {
        id: list
        y: 2
        width: root.width

        Repeater {
            model: root.rows
            delegate: Item {
                id: row
                required property var modelData
                width: root.width
                height: 30

                FileThumbnail {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    url: row.modelData.url
                    side: 20
                }
                Text {
                    x: 34
                    width: parent.width - x - size.implicitWidth - 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.name
                    font: Typography.body
                    color: NotchPalette.primary
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    id: size
                    objectName: "fileSize"
                    anchors.right: arrow.left
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.modelData.size !== ""
                    text: row.modelData.size
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    textFormat: Text.PlainText
                }
                SymbolImage {
                    id: arrow
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.up.forward.app"
                    size: 10
                    color: NotchPalette.tertiary
                }
                HoverHandler {
                    id: hover
                    cursorShape: Qt.PointingHandCursor
                }
                NotchTip {
                    shown: hover.hovered
                    text: "Show in Files, or drag it where you need it"
                }
                Accessible.role: Accessible.Button
                Accessible.name: "Show in Files, or drag it where you need it"
                Loader {
                    anchors.fill: parent
                    active: !ViewEnvironment.isStaticRender
                    sourceComponent: FileDragArea {
                        objectName: "toolFileDrag"
                        files: [row.modelData.path]
                        // The notch stays put while the file travels and is let go at the drop,
                        // even if the page has gone by then.
                        onDragOutBegan: {
                            const bundle = ViewEnvironment.interactions;
                            if (bundle)
                                bundle.dragOut(true);
                            finished = accepted => {
                                if (bundle)
                                    bundle.dragOut(false);
                            };
                        }
                    }
                }
            }
        }
    }
}
