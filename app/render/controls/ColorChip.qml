import QtQuick
import Nimbril

// ColorChip: the swatch of a colour text, `size` points square, corners of size × 0.28 (round:
// a circle). Unreadable text: a dashed outline (2 on, 2 off) in tertiary. A colour: over a
// checkerboard when translucent (cells of size ÷ 4, at least 3), with a faint white outline.
// Colours wider than sRGB draw gamut-mapped: nothing in the scene graph is colour-managed.
Item {
    id: root

    property string colorText
    property real size: 18
    property bool isRound: false

    readonly property colorFieldColor parsed: ToolControls.colorOf(colorText)
    readonly property real corner: isRound ? size * 0.5 : size * 0.28

    objectName: "colorChip"
    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    DashedOutline {
        objectName: "chipOutline"
        visible: !root.parsed.valid
        anchors.fill: parent
        radius: root.corner
        color: NotchPalette.tertiary
        lineWidth: 1
        dash: 2
        gap: 2
    }
    Checkerboard {
        objectName: "chipCheckerboard"
        visible: root.parsed.valid && root.parsed.translucent
        anchors.fill: parent
        cell: Math.max(root.size * 0.25, 3)
        radius: root.corner
    }
    Rectangle {
        objectName: "chipFill"
        visible: root.parsed.valid
        anchors.fill: parent
        radius: root.corner
        color: root.parsed.valid ? root.parsed.color : "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.16)
    }
}
