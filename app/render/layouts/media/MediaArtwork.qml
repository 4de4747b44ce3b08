import QtQuick
import Nimbril

// The square cover of a media card with rounded corners and a hairline edge: the image from
// the artwork cache, or the placeholder symbol on the fill colour until there is one.
Item {
    id: root

    property string url
    property real size: 30
    property string placeholder: "circle.fill"

    readonly property bool hasImage: url !== "" && ArtworkCache.loads >= 0 && ArtworkCache.has(url)

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        objectName: "artworkPlaceholder"
        visible: !root.hasImage
        anchors.fill: parent
        radius: 0.2 * root.size
        color: NotchPalette.fill

        SymbolImage {
            anchors.centerIn: parent
            symbol: root.placeholder
            size: 0.4 * root.size
            color: NotchPalette.tertiary
        }
    }
    ArtworkImage {
        objectName: "artworkImage"
        visible: root.hasImage
        anchors.fill: parent
        url: visible ? root.url : ""
        cornerRadius: 0.2 * root.size
    }
    Rectangle {
        anchors.fill: parent
        radius: 0.2 * root.size
        color: "transparent"
        border.width: 0.5
        border.color: NotchPalette.hairline
    }
}
