import QtQuick
import Nimbril

// A media card opened: the cover with the title and its line, the scrubber when the content
// knows both its length and its position, and the transport centred below.
Column {
    id: root

    required property vesk vesk
    // MediaViews.look of the card.
    required property mediaLook look

    spacing: 12

    Row {
        width: root.width
        spacing: 12

        MediaArtwork {
            anchors.verticalCenter: parent.verticalCenter
            url: root.look.artwork
            size: 56
            placeholder: root.look.placeholder
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - 56 - 12)
            spacing: 2
            Text {
                objectName: "mediaHeroTitle"
                width: parent.width
                text: root.look.title
                textFormat: Text.PlainText
                font.family: Typography.title.family
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: NotchPalette.primary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                objectName: "mediaHeroLine"
                visible: root.look.heroLine !== undefined
                width: parent.width
                text: visible ? root.look.heroLine : ""
                textFormat: Text.PlainText
                font: Typography.body
                color: NotchPalette.secondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    Loader {
        objectName: "mediaScrubber"
        active: root.look.showsScrubber
        visible: active
        width: root.width
        sourceComponent: MediaScrubber {
            vesk: root.vesk
        }
    }

    MediaTransport {
        objectName: "mediaHeroTransport"
        anchors.horizontalCenter: parent.horizontalCenter
        vesk: root.vesk
        size: 17
    }
}
