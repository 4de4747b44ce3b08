import QtQuick
import Nimbril

// The file shelf's value in a tile: up to five thumbnails, each dragging its own file out, and
// "+N" for the rest.
Row {
    id: root

    required property vesk vesk
    readonly property filesLook look: Files.look(vesk)

    objectName: "filesTileStrip"
    height: 26
    spacing: 6

    Repeater {
        model: root.look.tileFiles
        delegate: Item {
            required property var modelData
            objectName: "filesTileThumbnail"
            width: 26
            height: 26
            FileThumbnail {
                url: modelData.url
                side: 26
            }
            HeldFilesDrag {
                anchors.fill: parent
                vesk: root.vesk
                files: [modelData.url]
                tooltip: modelData.name
            }
        }
    }
    Text {
        objectName: "filesTilePlus"
        visible: root.look.plus !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: root.look.plus
        font: Typography.label
        color: NotchPalette.secondary
    }
}
