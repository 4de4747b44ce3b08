import QtQuick
import Nimbril

// The chosen tab's options in five columns, each tile the pet wearing that option with the
// rest of its look. Always 122 points high, two rows of tiles, whichever tab is shown; a new
// tab's grid fades in.
Item {
    id: root
    objectName: "dressOptionGrid"

    required property QtObject dress
    readonly property real tileWidth: Math.max(10, (width - 4 * grid.columnSpacing) / 5)
    readonly property motionCurve springing: ViewEnvironment.motion.row

    height: 122
    clip: true

    property string shownSlot: dress.slot
    onShownSlotChanged: {
        if (springing.duration <= 0)
            return;
        grid.opacity = 0;
        fadeIn.restart();
    }
    NumberAnimation {
        id: fadeIn
        target: grid
        property: "opacity"
        to: 1
        duration: root.springing.duration
        easing: root.springing.easing
    }

    Grid {
        id: grid
        columns: 5
        columnSpacing: 6
        rowSpacing: 6

        Repeater {
            model: root.dress.options.length
            delegate: Rectangle {
                id: tile
                required property int index
                readonly property var option: root.dress.options[index] || ({})
                objectName: "dressOption_" + option.id
                width: root.tileWidth
                height: 58
                radius: 10
                color: option.selected ? Qt.rgba(1, 1, 1, 0.14) : NotchPalette.fill
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, option.selected ? 0.6 : 0)
                Accessible.role: Accessible.Button
                Accessible.name: option.spoken || ""
                Accessible.selected: option.selected === true

                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 2
                    Item {
                        width: parent.width
                        height: 34
                        PixelSprite {
                            anchors.centerIn: parent
                            height: 28
                            name: tile.option.sprite || ""
                            tint: root.dress.petColor
                        }
                    }
                    Text {
                        objectName: "dressOptionText"
                        width: parent.width - 6
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.option.shown || ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        // Shrinks to 0.8 of its size before it is cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        color: tile.option.selected ? NotchPalette.primary : NotchPalette.tertiary
                        // 9.5 points, rounded as every token's size is.
                        font.pixelSize: 10
                        font.weight: Font.Medium
                    }
                }
                TapHandler {
                    onTapped: root.dress.wear(tile.option.id)
                }
            }
        }
    }
}
