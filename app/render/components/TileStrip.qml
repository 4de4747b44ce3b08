import QtQuick
import Nimbril

// Tiles side by side in columns of exactly equal width, a hairline centred in each gap.
Item {
    id: strip

    // The number of tiles given; the dividers follow it.
    property int count: 0
    default property alias tiles: columns.data

    implicitWidth: columns.implicitWidth
    implicitHeight: columns.implicitHeight

    Repeater {
        model: columns.tileDividers(strip.count, strip.width, strip.height)
        delegate: Rectangle {
            objectName: "tileDivider"
            required property rect modelData
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            color: NotchPalette.hairline
        }
    }

    EqualColumns {
        id: columns
        objectName: "tileColumns"
        anchors.fill: parent
    }
}
