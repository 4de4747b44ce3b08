import QtQuick
import Nimbril

// A peek's small icon: a pixel sprite for "pixel:<name>", else the named symbol (a symbol that
// does not exist draws "circle.fill"), in the tint's colour or the secondary text colour.
Item {
    id: root

    property string icon
    // A tint's case name; "" for none.
    property string tint: ""
    property real size: 12

    readonly property bool isSprite: icon.startsWith("pixel:")
    readonly property color tone: {
        const named = root.tint !== "" ? IconTint.color(root.tint) : undefined;
        return named !== undefined ? named : NotchPalette.secondary;
    }

    implicitWidth: isSprite ? sprite.implicitWidth : size
    implicitHeight: isSprite ? size * 1.4 : size

    PixelSprite {
        id: sprite
        objectName: "peekGlyphSprite"
        visible: root.isSprite
        anchors.verticalCenter: parent.verticalCenter
        name: root.isSprite ? root.icon.substring(6) : ""
        height: root.size * 1.4
        width: implicitWidth
        tint: root.tone
    }
    SymbolImage {
        objectName: "peekGlyphSymbol"
        visible: !root.isSprite
        anchors.centerIn: parent
        symbol: Symbols.existing(root.icon, "circle.fill")
        size: root.size
        color: root.tone
        Accessible.ignored: true
    }
}
