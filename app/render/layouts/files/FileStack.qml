import QtQuick
import Nimbril

// Up to three held files as a fanned stack, each turned about its bottom centre, the last
// upright on top; it drags every file of the card out.
Item {
    id: root

    required property vesk vesk
    required property filesLook look

    objectName: "fileStack"
    implicitWidth: look.stackWidth
    implicitHeight: 24
    width: implicitWidth
    height: 24

    Repeater {
        model: root.look.stack
        delegate: Rectangle {
            required property var modelData
            objectName: "fileStackLayer"
            x: modelData.offset
            width: 24
            height: 24
            radius: 4.8
            color: NotchPalette.stage
            transform: Rotation {
                origin.x: 12
                origin.y: 24
                angle: modelData.degrees
            }
            FileThumbnail {
                url: modelData.url
                side: 24
            }
        }
    }
    HeldFilesDrag {
        anchors.fill: parent
        vesk: root.vesk
        files: root.look.urls
        tooltip: root.look.stackTooltip
    }
}
