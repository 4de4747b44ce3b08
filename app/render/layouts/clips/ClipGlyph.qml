import QtQuick
import Nimbril

// The square picture of a clip: its thumbnail, else a preview of its file, else the symbol of
// its kind on a rounded tile (lighter when quiet, on cards).
Item {
    id: root

    required property var clip
    property real side: 22
    property bool quiet: false
    readonly property bool showsThumbnail: thumbnail.status === Image.Ready

    objectName: "clipGlyph"
    implicitWidth: side
    implicitHeight: side

    Rectangle {
        anchors.fill: parent
        visible: root.showsThumbnail
        radius: root.side * 0.2
        color: "transparent"
        clip: true
        Image {
            id: thumbnail
            anchors.fill: parent
            source: root.clip.thumbnail
            fillMode: Image.PreserveAspectCrop
            asynchronous: false
        }
    }

    Loader {
        anchors.fill: parent
        active: !root.showsThumbnail && root.clip.file !== ""
        sourceComponent: FileThumbnail {
            url: root.clip.file
            side: root.side
        }
    }

    Rectangle {
        objectName: "clipSymbolTile"
        anchors.fill: parent
        visible: !root.showsThumbnail && root.clip.file === ""
        radius: root.side * 0.2
        color: root.quiet ? NotchPalette.fill : NotchPalette.fillStrong
        SymbolImage {
            objectName: "clipSymbol"
            anchors.centerIn: parent
            symbol: root.clip.symbol
            size: root.side * (root.quiet ? 0.5 : 0.45)
            color: NotchPalette.secondary
        }
    }
}
