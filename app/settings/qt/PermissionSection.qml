import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// One block of the install review: a warning or note as one sentence, or a titled section of
// what the package asks for, its raw names in monospace and its wordings in the normal font.
ColumnLayout {
    id: section

    required property var block
    readonly property bool warning: block.kind === "authorWarning" || block.kind === "beyondTheNetwork"
    readonly property bool isSentence: block.title === ""

    objectName: "reviewBlock_" + block.kind
    spacing: 6

    RowLayout {
        spacing: 6
        visible: section.isSentence && section.block.symbol !== ""
        Layout.fillWidth: true
        SymbolImage {
            symbol: section.block.symbol
            size: 13
            color: section.warning ? "#e8890c" : section.palette.placeholderText
            Layout.alignment: Qt.AlignTop
        }
        Label {
            text: section.block.text
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: section.warning ? Font.Medium : Font.Normal
            color: section.warning ? "#e8890c" : section.palette.placeholderText
            Layout.fillWidth: true
        }
    }
    Label {
        visible: section.isSentence && section.block.symbol === ""
        text: section.block.text
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: section.palette.placeholderText
        Layout.fillWidth: true
    }
    RowLayout {
        visible: !section.isSentence
        spacing: 6
        SymbolImage { symbol: section.block.symbol; size: 13; color: section.palette.windowText }
        Label { text: section.block.title; font.pixelSize: 13; font.weight: Font.DemiBold }
    }
    ColumnLayout {
        visible: !section.isSentence && (section.block.items.length > 0 || section.block.empty !== "")
        spacing: 3
        Layout.leftMargin: 24
        Layout.fillWidth: true
        Label {
            visible: section.block.items.length === 0 && section.block.empty !== ""
            text: section.block.empty
            font.pixelSize: 13
            color: section.palette.placeholderText
        }
        Repeater {
            model: section.block.items
            TextEdit {
                required property var modelData
                text: modelData.text
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                font.family: modelData.plain ? Qt.application.font.family : "monospace"
                font.pixelSize: 13
                color: section.palette.windowText
                Layout.fillWidth: true
            }
        }
    }
}
