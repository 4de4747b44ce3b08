import QtQuick
import Nimbril

// A square preview of a file, `side` points wide: the picture itself for an image, clipped to
// a rounded square with a thin outline, else the symbol of the file's kind while no preview is
// loaded or none can be made. A static render loads the picture at once.
Item {
    id: root

    property string url
    property real side: 24
    readonly property bool picture: Files.isPicture(url)
    readonly property bool loaded: image.status === Image.Ready

    objectName: "fileThumbnail"
    implicitWidth: side
    implicitHeight: side
    width: side
    height: side

    Rectangle {
        anchors.fill: parent
        visible: root.loaded
        radius: root.side * 0.2
        color: "transparent"
        border.color: NotchPalette.hairline
        border.width: 1
        clip: true
        Image {
            id: image
            anchors.fill: parent
            source: root.picture ? root.url : ""
            sourceSize: Qt.size(root.side * 2, root.side * 2)
            fillMode: Image.PreserveAspectCrop
            asynchronous: !ViewEnvironment.isStaticRender
        }
    }

    SymbolImage {
        objectName: "fileThumbnailSymbol"
        visible: !root.loaded
        anchors.centerIn: parent
        symbol: Files.symbolFor(root.url)
        size: root.side * 0.8
        color: NotchPalette.secondary
    }
}
