import QtQuick
import Nimbril

// A square preview of a file, `side` points wide: its picture (an image upright, a PDF's first
// page, a movie's frame) cropped to a rounded square (corners a fifth of the side) with a thin
// outline, else the desktop theme's icon for the file's type, fitted, else the symbol of its
// kind. Pictures are made off the main thread and cached by path and side for the whole run; a
// file without one keeps its icon. A static render makes an image's picture at once.
Item {
    id: root

    property string url
    property real side: 24
    readonly property bool loaded: picture.hasPicture

    objectName: "fileThumbnail"
    implicitWidth: side
    implicitHeight: side
    width: side
    height: side
    Accessible.ignored: true

    FilePicture {
        id: picture
        objectName: "fileThumbnailPicture"
        anchors.fill: parent
        url: root.url
        side: root.side
        staticRender: ViewEnvironment.isStaticRender
    }

    SymbolImage {
        objectName: "fileThumbnailSymbol"
        visible: !picture.hasPicture && !picture.hasIcon
        anchors.centerIn: parent
        symbol: Files.symbolFor(root.url)
        size: root.side * 0.8
        color: NotchPalette.secondary
    }
}
