import QtQuick
import Nimbril

// The stores the sales pick can stand for, in three columns 8 pt apart: each tile is its
// symbol and name (shrinking to 85 % before it is cut, never wrapping) and chooses that store
// wherever it is clicked. A store whose extension is not installed says so on its tile; pressed,
// it says why none is there to choose.
Column {
    id: root
    objectName: "storeChooser"

    required property QtObject step
    readonly property real tileWidth: (width - 2 * grid.columnSpacing) / 3
    readonly property bool animates: !ViewEnvironment.isStaticRender
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover

    spacing: 10

    Grid {
        id: grid
        width: root.width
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
                Accessible.name: modelData.installed ? modelData.name : modelData.name + ", not installed"

                SymbolImage {
                    id: symbol
                    x: 12
                    width: 18
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: tile.modelData.icon
                    size: 13
                    color: NotchPalette.secondary
                }
                Column {
                    x: 12 + 18 + 8
                    width: tile.width - x - 12
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "storeName"
                        width: parent.width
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
                    Text {
                        objectName: "storeNotInstalled"
                        visible: !tile.modelData.installed
                        width: parent.width
                        text: "Not installed"
                        textFormat: Text.PlainText
                        color: NotchPalette.tertiary
                        font.family: Typography.peekAmount.family
                        font.pixelSize: 10
                        elide: Text.ElideRight
                    }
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

    Text {
        objectName: "missingStoreNote"
        visible: root.step.missingStoreNote !== ""
        width: root.width
        text: root.step.missingStoreNote
        textFormat: Text.PlainText
        color: NotchPalette.secondary
        font.family: Typography.peekAmount.family
        font.pixelSize: 11
        wrapMode: Text.Wrap
    }
}
