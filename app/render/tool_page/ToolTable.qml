import QtQuick
import Nimbril

// ToolTable: name and value rows on a filled rounded box, hairlines between them. Names take
// the width the widest needs (72 to 168 points); a row with a link shows its value and an
// arrow, opens the link and tells its address as its tooltip; a plain row shows a copy glyph
// while hovered; a toned value gets a badge (none for neutral) and no glyph.
Rectangle {
    id: root

    property var rows: []
    property bool monospaced: false

    signal copyAsked(string text)
    signal linkAsked(string url)

    readonly property font nameFont: monospaced ? Typography.mono : Typography.caption
    readonly property real nameWidth: ToolOutputText.nameColumn(rows, nameFont)
    property int hoveredRow: -1

    objectName: "toolTable"
    implicitHeight: list.implicitHeight + 4
    radius: 8
    color: NotchPalette.fill

    Column {
        id: list
        x: 8
        y: 2
        width: root.width - 16

        Repeater {
            model: root.rows
            delegate: Column {
                id: entry
                required property var modelData
                required property int index
                readonly property bool isLink: modelData.url !== ""
                readonly property bool toned: modelData.tone >= 0
                width: list.width

                Rectangle {
                    objectName: "tableHairline"
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: NotchPalette.hairline
                }
                Item {
                    width: parent.width
                    height: Math.max(name.implicitHeight, valueBox.height, 20) + 10

                    HoverHandler {
                        onHoveredChanged: {
                            if (hovered)
                                root.hoveredRow = entry.index;
                            else if (root.hoveredRow === entry.index)
                                root.hoveredRow = -1;
                        }
                    }
                    Text {
                        id: name
                        y: 5
                        width: root.nameWidth
                        text: entry.modelData.name
                        font: root.nameFont
                        color: NotchPalette.secondary
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                    }
                    StateBadge {
                        id: badge
                        x: root.nameWidth + 8
                        y: 5 + value.baselineOffset - height + 2
                        visible: !entry.isLink && entry.modelData.tone > 0
                        symbol: ["", "checkmark", "exclamationmark", "xmark"][entry.modelData.tone] || ""
                        tone: Math.max(entry.modelData.tone, 0)
                        size: 12
                    }
                    // At most three lines of the value (a link's one), cut at the end.
                    Item {
                        id: valueBox
                        readonly property int maxLines: entry.isLink ? 1 : 3
                        x: root.nameWidth + 8 + (badge.visible ? 17 : 0)
                        y: 5
                        width: parent.width - x - 28
                        height: value.lineCount > maxLines ? Math.ceil(value.contentHeight / value.lineCount * maxLines) : value.implicitHeight
                        clip: value.lineCount > maxLines
                        TextEdit {
                            id: value
                            objectName: "tableValue"
                            width: parent.width
                            text: entry.modelData.value
                            font: entry.isLink ? Typography.body : entry.modelData.code ? Typography.mono : Typography.body
                            color: entry.isLink || entry.modelData.tone <= 0 ? NotchPalette.primary : Tone.color(entry.modelData.tone)
                            readOnly: true
                            selectByMouse: !entry.isLink
                            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                            textFormat: TextEdit.PlainText
                        }
                    }
                    SymbolImage {
                        visible: entry.isLink
                        x: parent.width - 20 + 5
                        y: 5 + 5
                        symbol: "arrow.up.forward"
                        size: 10
                        color: NotchPalette.tertiary
                    }
                    MouseArea {
                        id: link
                        objectName: "tableLink"
                        visible: entry.isLink
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.linkAsked(entry.modelData.url)
                        Accessible.name: entry.modelData.value + ", link"
                        NotchTip {
                            shown: link.containsMouse
                            text: entry.modelData.url
                        }
                    }
                    CopyGlyph {
                        visible: !entry.isLink && !entry.toned
                        x: parent.width - width
                        y: 5
                        text: entry.modelData.value
                        isShown: root.hoveredRow === entry.index
                        onCopyAsked: text => root.copyAsked(text)
                    }
                }
            }
        }
    }
}
