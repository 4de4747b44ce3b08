import QtQuick
import Nimbril

// A still desktop behind a scene: the wallpaper (a picture filling the 1512 × 982 screen, cut at
// the bottom when the scene is lower, or the drawn gradient), the menu bar, a dimming layer over
// both, and on top whatever the caller puts in it, usually a SceneNotch.
Item {
    id: root

    // A picture's URL; empty, or a picture that does not load: the gradient.
    property url wallpaper
    property real dim: 0
    property real sceneHeight: 982
    property bool menuBar: true
    default property alias overlay: overlayLayer.data

    readonly property size screen: Qt.size(1512, 982)
    readonly property bool hasPicture: picture.status === Image.Ready

    width: screen.width
    height: sceneHeight
    clip: true

    Rectangle {
        objectName: "desktopGradient"
        visible: !root.hasPicture
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.12, 0.16, 0.32, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.36, 0.2, 0.4, 1) }
        }
    }

    // Filled, never squeezed: the overflow is cut, the top kept.
    Image {
        id: picture
        objectName: "desktopPicture"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.screen.width
        height: root.screen.height
        source: root.wallpaper
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: Image.AlignTop
        asynchronous: false
        cache: false
        clip: true
    }

    MenuBarStandIn {
        visible: root.menuBar
        anchors.top: parent.top
        width: parent.width
    }

    Rectangle {
        objectName: "desktopDim"
        anchors.fill: parent
        color: "black"
        opacity: root.dim
    }

    Item {
        id: overlayLayer
        anchors.fill: parent
    }
}
