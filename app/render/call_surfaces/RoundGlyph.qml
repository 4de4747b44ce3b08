import QtQuick
import Nimbril

// RoundGlyph: a round icon button: the symbol centred in a circle of 32 points (primary) or 28.
// A primary glyph is black on the primary colour; another is secondary on the faint fill, and
// brightens while the pointer is over it. The whole circle takes clicks; the label is its
// tooltip and its spoken name.
Item {
    id: root

    property string symbol
    property string label
    property bool primary: false

    signal activated

    readonly property bool hovering: hit.containsMouse
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover

    objectName: "roundGlyph"
    implicitWidth: primary ? 32 : 28
    implicitHeight: implicitWidth
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: root.activated()

    Rectangle {
        objectName: "roundGlyphCircle"
        anchors.fill: parent
        radius: width / 2
        color: root.primary ? NotchPalette.primary : root.hovering ? NotchPalette.fillStrong : NotchPalette.fill
        Behavior on color {
            ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing }
        }
    }
    SymbolImage {
        objectName: "roundGlyphSymbol"
        anchors.centerIn: parent
        symbol: root.symbol
        size: root.primary ? 13 : 11
        color: root.primary ? "black" : root.hovering ? NotchPalette.primary : NotchPalette.secondary
    }
    MouseArea {
        id: hit
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
        NotchTip {
            shown: hit.containsMouse && root.label !== ""
            text: root.label
        }
    }
}
