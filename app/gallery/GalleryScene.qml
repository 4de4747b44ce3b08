import QtQuick
import Nimbril

// One notch as a still picture: the real notch view on a strip of imitation desktop as tall as
// the notch needs, with a menu bar behind it, the camera housing where the screen has one, and
// the scene's name in the corner.
Item {
    id: root

    required property string name
    required property QtObject model
    required property EarsPresenter ears
    required property QtObject arrangement
    // The notch's interactions bundle and the presenters of its peek and open panel.
    property QtObject interactions: null
    property QtObject peeks: null
    property QtObject openPanel: null
    // Ids of the cards whose rows draw as hovered.
    property var hoveredIDs: []
    // The notch window's width and full height, in which the notch view lays itself out.
    required property real sceneWidth
    required property real windowHeight

    readonly property real barHeight: model.notchSize.height
    readonly property color barText: Qt.rgba(1, 1, 1, 0.9)

    width: sceneWidth
    // What the notch presents and room below it; it follows a content height the open panel
    // reports while it lays out.
    height: Math.min(model.size.height + 28 + 44, windowHeight)
    clip: true

    ViewEnvironment.isStaticRender: true
    ViewEnvironment.rowHoverOverride: hoveredIDs

    CornerGradient {
        objectName: "galleryDesktop"
        anchors.fill: parent
        from: Qt.rgba(0.23, 0.30, 0.52, 1)
        to: Qt.rgba(0.55, 0.42, 0.62, 1)
    }

    Rectangle {
        objectName: "galleryMenuBar"
        width: parent.width
        height: root.barHeight
        color: Qt.rgba(0, 0, 0, 0.28)

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14

            // A neutral mark where a desktop shows its system menu.
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "square.grid.2x2"
                size: 13
                color: root.barText
            }
            // A neutral application's menus: the picture names no other system's program.
            Repeater {
                model: ["Editor", "File", "Edit"]
                Text {
                    required property string modelData
                    required property int index
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    textFormat: Text.PlainText
                    color: root.barText
                    font.family: Typography.body.family
                    font.pixelSize: 13
                    font.bold: index === 0
                }
            }
        }

        Text {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Thu 25 Sep  9:41"
            textFormat: Text.PlainText
            color: root.barText
            font.family: Typography.body.family
            font.pixelSize: 13
        }
    }

    NotchShapeFill {
        objectName: "galleryHardwareNotch"
        visible: root.model.hasPhysicalNotch
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.model.notchSize.width + 12
        height: root.model.notchSize.height
        topRadius: 6
        bottomRadius: 10
        color: "black"
    }

    NotchView {
        objectName: "notchView"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.sceneWidth
        height: root.windowHeight
        model: root.model
        ears: root.ears
        arrangement: root.arrangement
        interactions: root.interactions
        peeks: root.peeks
        openPanel: root.openPanel
    }

    Text {
        objectName: "galleryName"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        text: root.name
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.family: Typography.mono.family
        font.pixelSize: 10
        font.weight: Font.Medium
    }
}
