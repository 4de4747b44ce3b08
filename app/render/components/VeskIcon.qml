import QtQuick
import Nimbril

// The small square icon that leads a card wherever the card is a line: the media artwork, a
// pixel sprite, the state's mark, a blank (a row repeating the icon above) or the symbol,
// with a state badge at the bottom-trailing corner when asked, and the attention ring. The
// rules are VeskIcons.look; this file draws what it decides.
Item {
    id: root

    required property vesk vesk
    property real size: 16
    property bool badge: false
    property bool showsState: false

    readonly property var tint: ViewEnvironment.iconTint
    // Reading `loads` makes this look again when a download lands.
    readonly property bool artworkCached: vesk.artwork !== "" && ArtworkCache.loads >= 0
                                          && ArtworkCache.has(vesk.artwork)
    readonly property veskIconLook look: VeskIcons.look(vesk, size, badge, showsState,
                                                        ViewEnvironment.iconContinuesRun, artworkCached)

    implicitWidth: look.content === VeskIcons.Sprite && main.item ? main.item.implicitWidth : look.side
    implicitHeight: look.side
    Accessible.ignored: true

    Loader {
        id: main
        anchors.centerIn: parent
        sourceComponent: {
            switch (root.look.content) {
            case VeskIcons.Artwork: return artwork;
            case VeskIcons.Sprite: return sprite;
            case VeskIcons.StateMark: return mark;
            case VeskIcons.Symbol: return symbolGlyph;
            default: return null;
            }
        }
    }

    Component {
        id: artwork
        ArtworkImage {
            objectName: "iconArtwork"
            width: root.look.side
            height: root.look.side
            url: root.vesk.artwork
            cornerRadius: 0.22 * root.look.side
        }
    }

    Component {
        id: sprite
        PixelSprite {
            objectName: "iconSprite"
            name: root.look.spriteName
            height: root.look.spriteHeight
            tint: root.tint !== undefined ? root.tint : NotchPalette.primary
        }
    }

    Component {
        id: mark
        StateMark {
            objectName: "iconMark"
            veskState: root.vesk.state
            size: root.look.markSize
            width: root.look.side
            height: root.look.side
        }
    }

    Component {
        id: symbolGlyph
        SymbolImage {
            objectName: "iconSymbol"
            symbol: root.look.symbol
            size: root.size
            width: root.look.side
            height: root.look.side
            color: root.tint !== undefined ? root.tint : NotchPalette.secondary
        }
    }

    StateBadge {
        objectName: "iconBadge"
        visible: root.look.hasBadge
        symbol: root.look.badgeSymbol
        tone: root.look.badgeTone
        size: root.look.badgeSize
        x: root.width - width + root.look.badgeOffset
        y: root.height - height + root.look.badgeOffset
    }

    VeskRing {
        anchors.fill: parent
        isActive: root.look.ringActive
        tone: Tone.Warning
    }
}
