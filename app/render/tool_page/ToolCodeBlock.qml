import QtQuick
import Nimbril

// ToolCodeBlock: a code block's shown part (at most 300 lines or 30,000 characters; the model
// clipped it) on a filled rounded box, with a notice of the hidden lines and a copy glyph that
// copies the whole text. Prose reads in the body font with 3 points between lines, a secret in
// the secret font with the glyph centred at the trailing edge.
Rectangle {
    id: root

    required property var block

    signal copyAsked(string text, bool secret)

    objectName: "toolCodeBlock"
    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: NotchPalette.fill

    Column {
        id: column
        x: 8
        y: 8
        width: root.width - 16 - 12
        spacing: 6

        TextEdit {
            id: shown
            objectName: "codeText"
            width: parent.width
            text: root.block.shown
            font: root.block.secret ? Typography.secret : root.block.prose ? Typography.body : Typography.mono
            color: NotchPalette.primary
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            textFormat: TextEdit.PlainText
            Component.onCompleted: if (root.block.prose) ToolOutputText.spaceLines(shown.textDocument, 3)
        }
        Text {
            objectName: "codeNotice"
            visible: root.block.notice !== ""
            text: root.block.notice
            font: Typography.caption
            color: NotchPalette.tertiary
            textFormat: Text.PlainText
        }
    }

    CopyGlyph {
        x: root.width - width - 4
        y: root.block.secret ? (root.height - height) / 2 : 4
        text: root.block.text
        isSecret: root.block.secret
        onCopyAsked: (text, secret) => root.copyAsked(text, secret)
    }
}
