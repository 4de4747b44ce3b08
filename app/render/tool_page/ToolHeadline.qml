import QtQuick
import Nimbril

// ToolHeadline: one large answer on a line (shrinking to 0.6 of its size before it cuts) with a
// copy glyph, and an optional detail of at most two lines under it.
Item {
    id: root

    required property var block

    signal copyAsked(string text)

    objectName: "toolHeadline"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width - 28
        spacing: 2
        Text {
            objectName: "headlineText"
            width: parent.width
            text: root.block.text
            font: Typography.heroValue
            color: NotchPalette.primary
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: Typography.heroValue.pointSize * 0.6
            minimumPixelSize: Typography.heroValue.pixelSize * 0.6
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        Text {
            visible: root.block.detail !== ""
            width: parent.width
            text: root.block.detail
            font: Typography.caption
            color: NotchPalette.secondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
    CopyGlyph {
        x: root.width - width
        y: 4
        text: root.block.text
        onCopyAsked: text => root.copyAsked(text)
    }
}
