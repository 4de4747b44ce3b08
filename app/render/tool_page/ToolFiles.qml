import QtQuick
import Nimbril

// ToolFiles: one 30-point row per file, its thumbnail, name (shortened in the middle), size
// (none for an empty file) and an arrow; a click shows it in Files.
Column {
    id: root

    property var rows: []
    property QtObject page: null

    objectName: "toolFiles"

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
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: if (root.page) root.page.reveal(row.modelData.path)
                Accessible.name: "Show in Files, or drag it where you need it"
            }
        }
    }
}
