import QtQuick
import Nimbril

// A symbol cut out of a disc in a tone's colour: the small badge at a card icon's corner.
// The glyph and the ring around the disc take the stage's colour, so the badge stands apart
// from whatever it covers.
Item {
    id: root

    property string symbol
    property int tone: Tone.Neutral
    property real size: 12

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        objectName: "badgeDisc"
        anchors.fill: parent
        radius: width / 2
        color: Tone.color(root.tone)
        antialiasing: true
    }

    SymbolImage {
        objectName: "badgeGlyph"
        anchors.fill: parent
        symbol: root.symbol
        size: root.size * 0.56
        color: NotchPalette.stage
    }

    Rectangle {
        objectName: "badgeRing"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1.25
        border.color: NotchPalette.stage
        antialiasing: true
    }
}
