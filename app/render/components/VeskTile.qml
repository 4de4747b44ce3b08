import QtQuick
import Nimbril

// A card as a tile: a block exactly 66 points high in the form its look gives. A media card shows
// its artwork, title and play button (MediaTile); every other card its header (TileHeader: the
// icon and title at the top, at most one round button at the top trailing corner) over the body
// of its form at the bottom: a card still being set up its subtitle and first action, another
// action-only card its subtitle or title, two or more meters their gauges, a note its first
// lines, and every other card one large value with a detail line under it (ValueTileBody).
CardStateEffect {
    id: root

    readonly property tileLook look: Tiles.look(vesk)
    readonly property var tint: ViewEnvironment.iconTint

    implicitWidth: 160
    implicitHeight: Tiles.height
    height: Tiles.height
    active: true

    // A countdown says its time left as its own row does; every other tile its value and detail.
    Accessible.role: Accessible.StaticText
    Accessible.name: look.valueLine === Tiles.CountdownValue ? Countdowns.look(vesk).spoken : look.spoken

    Item {
        objectName: "tileBlock"
        width: root.width
        height: Tiles.height

        Loader {
            active: root.look.form === Tiles.Media
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            sourceComponent: MediaTile {
                vesk: root.vesk
                look: root.look
            }
        }

        Loader {
            active: root.look.form !== Tiles.Media
            visible: active
            width: parent.width
            sourceComponent: TileHeader {
                vesk: root.vesk
                look: root.look
                tint: root.tint
            }
        }

        // The body, pushed to the bottom.
        Loader {
            objectName: "tileValueArea"
            anchors.bottom: parent.bottom
            width: parent.width
            sourceComponent: {
                switch (root.look.form) {
                case Tiles.Setup: return setupBody;
                case Tiles.ActionOnly: return actionOnlyBody;
                case Tiles.Meter: return meterBody;
                case Tiles.Note: return noteBody;
                case Tiles.Value: return valueBody;
                default: return null;
                }
            }
        }
    }

    Component {
        id: setupBody
        SetupTileBody {
            vesk: root.vesk
            look: root.look
        }
    }
    Component {
        id: actionOnlyBody
        ActionOnlyTileBody {
            look: root.look
        }
    }
    Component {
        id: meterBody
        MeterTileBody {
            objectName: "meterTileBody"
            vesk: root.vesk
        }
    }
    Component {
        id: noteBody
        NoteTileBody {
            vesk: root.vesk
        }
    }
    Component {
        id: valueBody
        ValueTileBody {
            vesk: root.vesk
            look: root.look
        }
    }
}
