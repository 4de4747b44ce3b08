import QtQuick
import Nimbril

// Four tiny stars around the hatched pet, at fixed offsets from the hatch area's centre.
Item {
    id: root

    readonly property var stars: [
        { "cell": 3, "x": -74, "y": -30 },
        { "cell": 2, "x": 66, "y": -38 },
        { "cell": 2.5, "x": 84, "y": 12 },
        { "cell": 2, "x": -90, "y": 16 }
    ]

    Repeater {
        model: root.stars
        PixelArtView {
            required property var modelData
            objectName: "twinkle"
            sprite: "twinkle"
            cell: modelData.cell
            width: implicitWidth
            height: implicitHeight
            x: root.width / 2 + modelData.x - width / 2
            y: root.height / 2 + modelData.y - height / 2
        }
    }
}
