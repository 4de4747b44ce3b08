import QtQuick
import Nimbril

// What is playing: as a panel row (style 0) the small cover, title and artist with the
// transport at the end; opened (style 1) a larger cover over the scrubber and the transport.
Item {
    id: root

    required property vesk vesk
    property int style: 0

    readonly property mediaLook look: MediaViews.look(vesk)

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: look.spoken

    Loader {
        id: body
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }

    Component {
        id: row
        Item {
            implicitHeight: Math.max(30, texts.implicitHeight, transport.implicitHeight)
            implicitWidth: 30 - 6 + 8 + texts.implicitWidth + 8 + transport.implicitWidth

            MediaArtwork {
                id: art
                x: -6
                anchors.verticalCenter: parent.verticalCenter
                url: root.look.artwork
                size: 30
                placeholder: root.look.placeholder
            }
            Column {
                id: texts
                x: art.x + art.width + 8
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - x - 8 - transport.width)
                spacing: 1
                Text {
                    objectName: "mediaTitle"
                    width: parent.width
                    text: root.look.title
                    textFormat: Text.PlainText
                    font: Typography.title
                    color: NotchPalette.primary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "mediaLine"
                    visible: root.look.rowLine !== undefined
                    width: parent.width
                    text: visible ? root.look.rowLine : ""
                    textFormat: Text.PlainText
                    font: Typography.body
                    color: NotchPalette.secondary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            MediaTransport {
                id: transport
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                size: 11
                gap: 4
            }
        }
    }

    Component {
        id: hero
        MediaHero {
            vesk: root.vesk
            look: root.look
        }
    }
}
