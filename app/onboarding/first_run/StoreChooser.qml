import QtQuick
import Nimbril

// The stores the sales pick can stand for, in three columns 8 pt apart: each tile is its
// symbol and name (shrinking to 85 % before it is cut, never wrapping) and chooses that store
// wherever it is clicked.
Grid {
    id: root
    objectName: "storeChooser"

    required property QtObject step
    readonly property real tileWidth: (width - 2 * columnSpacing) / 3
    readonly property bool animates: !ViewEnvironment.isStaticRender
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover

    columns: 3
    columnSpacing: 8
    rowSpacing: 8

    Repeater {
        model: root.step.stores
        delegate: Rectangle {
            id: tile
            objectName: "storeTile"
            required property var modelData
            width: root.tileWidth
            height: 40
            radius: 12
            color: hover.containsMouse ? NotchPalette.fillStrong : NotchPalette.fill
            Behavior on color { enabled: root.animates; ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name

            SymbolImage {
                id: symbol
                x: 12
                width: 18
                anchors.verticalCenter: parent.verticalCenter
                symbol: tile.modelData.icon
                size: 13
                color: NotchPalette.secondary
            }
            Text {
                objectName: "storeName"
                x: 12 + 18 + 8
                width: tile.width - x - 12
                anchors.verticalCenter: parent.verticalCenter
                text: tile.modelData.name
                textFormat: Text.PlainText
                color: NotchPalette.primary
                font.family: Typography.peekAmount.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 13 * 0.85
            }
            MouseArea {
                id: hover
                anchors.fill: parent
                hoverEnabled: true
                onClicked: root.step.chooseStore(tile.modelData.id)
            }
        }
    }
}
