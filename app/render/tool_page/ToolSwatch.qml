import QtQuick
import Nimbril

// ToolSwatch: a 64-point tile in the colour (on an 8-point checkerboard when translucent) with
// its label and a copy glyph in the ink the model chose; an unreadable colour leaves the tile
// empty inside its outline and writes in the primary colour.
Item {
    id: root

    required property var block

    signal copyAsked(string text)

    readonly property color ink: block.ink !== undefined ? block.ink : NotchPalette.primary

    objectName: "toolSwatch"
    implicitHeight: 64
    Accessible.name: "Color " + block.label

    Checkerboard {
        anchors.fill: parent
        visible: root.block.valid && root.block.translucent
        cell: 8
        radius: 8
    }
    Rectangle {
        objectName: "swatchFill"
        anchors.fill: parent
        radius: 8
        color: root.block.valid ? root.block.color : "transparent"
    }
    // The inner outline lies over the fill, so it lightens the colour's own edge.
    Rectangle {
        objectName: "swatchOutline"
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, 0.12)
        border.width: 1
    }
    TextEdit {
        objectName: "swatchLabel"
        x: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        text: root.block.label
        font: Typography.swatchLabel
        color: root.ink
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
    }
    CopyGlyph {
        x: root.width - width - 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        text: root.block.label
        tint: root.ink
        onCopyAsked: text => root.copyAsked(text)
    }
}
