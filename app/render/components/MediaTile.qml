import QtQuick
import Nimbril

// A media card's tile: its artwork in 46 points (the note symbol while there is none), the title
// and artist, and the play button.
Row {
    id: root

    required property vesk vesk
    required property tileLook look

    spacing: 8

    MediaArtwork {
        objectName: "tileArtwork"
        anchors.verticalCenter: parent.verticalCenter
        url: root.look.mediaArtwork
        size: 46
        placeholder: "music.note"
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 46 - 24 - 16
        spacing: 1
        Text {
            objectName: "tileMediaTitle"
            width: parent.width
            text: root.look.mediaTitle
            font: Typography.title
            color: NotchPalette.primary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: root.look.mediaArtist
            font: Typography.caption
            color: NotchPalette.secondary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
    TileAction {
        anchors.verticalCenter: parent.verticalCenter
        vesk: root.vesk
        preferring: "playpause"
    }
}
