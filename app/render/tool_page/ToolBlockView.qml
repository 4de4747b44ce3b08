import QtQuick
import Nimbril

// ToolBlockView: one block of a tool's output, drawn by its kind from the map the tool page
// model made (ToolPageModel.blocks). Copies, links and reveals go through `page` (a
// ToolPageModel); without one (a still picture) they do nothing.
Loader {
    id: root

    required property var block
    property QtObject page: null

    readonly property color positive: Qt.rgba(0.26, 0.85, 0.45, 1)

    objectName: "toolBlock_" + block.kind
    width: parent ? parent.width : 400
    height: item ? item.implicitHeight : 0

    function toneColor(tone) {
        return tone > 0 ? Tone.color(tone) : NotchPalette.primary;
    }
    function toneSymbol(tone) {
        return ["", "checkmark", "exclamationmark", "xmark"][tone] || "";
    }
    function copy(text, secret) {
        if (root.page)
            root.page.copy(text, secret);
    }

    sourceComponent: {
        switch (block.kind) {
        case "status": return statusBlock;
        case "text": return textBlock;
        case "code": return codeBlock;
        case "table":
        case "codeTable": return tableBlock;
        case "image": return imageBlock;
        case "files": return filesBlock;
        case "color": return swatchBlock;
        case "heading": return headingBlock;
        case "marked": return markedBlock;
        case "headline": return headlineBlock;
        case "specimen": return specimenBlock;
        default: return null;
        }
    }

    // The badge beside the line, the line wrapping within what the page leaves it.
    Component {
        id: statusBlock
        Row {
            spacing: 6
            StateBadge {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                visible: root.block.tone > 0
                symbol: root.toneSymbol(root.block.tone)
                tone: root.block.tone
                size: 13
            }
            TextEdit {
                objectName: "statusText"
                anchors.verticalCenter: parent.verticalCenter
                width: root.width - (badge.visible ? badge.width + parent.spacing : 0)
                text: root.block.text
                font: Typography.title
                color: root.toneColor(root.block.tone)
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
            }
        }
    }

    Component {
        id: textBlock
        TextEdit {
            width: root.width
            text: root.block.text
            font: Typography.body
            color: NotchPalette.primary
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
        }
    }

    Component {
        id: headingBlock
        Item {
            // Sits 4 points closer to the block that follows.
            implicitHeight: heading.implicitHeight - 4
            Text {
                id: heading
                width: root.width
                text: root.block.text
                font: Typography.caption
                color: NotchPalette.secondary
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
    }

    Component {
        id: codeBlock
        ToolCodeBlock {
            width: root.width
            block: root.block
            onCopyAsked: (text, secret) => root.copy(text, secret)
        }
    }

    Component {
        id: tableBlock
        ToolTable {
            width: root.width
            rows: root.block.rows
            monospaced: root.block.kind === "codeTable"
            onCopyAsked: text => root.copy(text, false)
            onLinkAsked: url => { if (root.page) root.page.openLink(url); }
        }
    }

    Component {
        id: imageBlock
        ToolImage {
            width: root.width
            block: root.block
            page: root.page
        }
    }

    Component {
        id: filesBlock
        ToolFiles {
            width: root.width
            rows: root.block.rows
            page: root.page
        }
    }

    Component {
        id: swatchBlock
        ToolSwatch {
            width: root.width
            block: root.block
            onCopyAsked: text => root.copy(text, false)
        }
    }

    Component {
        id: markedBlock
        Rectangle {
            implicitHeight: marked.implicitHeight + 16
            radius: 8
            color: NotchPalette.fill
            TextEdit {
                id: marked
                objectName: "markedText"
                x: 8
                y: 8
                width: parent.width - 16
                text: root.block.shown
                font: Typography.mono
                color: NotchPalette.secondary
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                Component.onCompleted: ToolOutputText.mark(marked.textDocument, root.block.stretches, NotchPalette.accent, NotchPalette.primary)
            }
        }
    }

    Component {
        id: headlineBlock
        ToolHeadline {
            width: root.width
            block: root.block
            onCopyAsked: text => root.copy(text, false)
        }
    }

    Component {
        id: specimenBlock
        ToolSpecimen {
            width: root.width
            block: root.block
        }
    }
}
