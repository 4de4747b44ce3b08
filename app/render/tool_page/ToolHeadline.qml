import QtQuick
import Nimbril

// ToolHeadline: one large answer on a line in the tile value face (24 points, medium; shrinking
// to 0.6 of its size before it cuts) with a copy glyph at the end of the line, and an optional
// detail of at most two lines under it.
Item {
    id: root

    required property var block

    signal copyAsked(string text)

    objectName: "toolHeadline"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 2
        Item {
            width: parent.width
            height: headline.implicitHeight
            Text {
                id: headline
                objectName: "headlineText"
                width: parent.width - glyph.width - 6
                text: root.block.text
                font: Typography.tileValue
                color: NotchPalette.primary
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: Typography.tileValue.pointSize * 0.6
                minimumPixelSize: Typography.tileValue.pixelSize * 0.6
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            CopyGlyph {
                id: glyph
                x: parent.width - width
                anchors.verticalCenter: parent.verticalCenter
                text: root.block.text
                onCopyAsked: text => root.copyAsked(text)
            }
        }
        Text {
            objectName: "headlineDetail"
            visible: root.block.detail !== ""
            width: parent.width
            text: root.block.detail
            font: Typography.body
            color: NotchPalette.secondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}
