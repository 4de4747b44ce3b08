import QtQuick
import Nimbril

// The chosen tab's options in five columns, each tile the pet wearing that option with the
// rest of its look. Always 122 points high, two rows of tiles, whichever tab is shown; a new
// tab cross-fades with the one it replaces.
Item {
    id: root
    objectName: "dressOptionGrid"

    required property QtObject dress
    readonly property real tileWidth: Math.max(10, (width - 4 * 6) / 5)
    readonly property motionCurve springing: ViewEnvironment.motion.row

    height: 122
    clip: true

    property string lastSlot: ""
    Component.onCompleted: lastSlot = dress.slot
    readonly property string shownSlot: dress.slot
    onShownSlotChanged: {
        if (lastSlot !== "" && lastSlot !== shownSlot && springing.duration > 0) {
            leaving.slot = lastSlot;
            crossFade.restart();
        }
        lastSlot = shownSlot;
    }

    component Layer: Grid {
        id: layer
        property string slot
        // Read again whenever the look or the tab changes.
        readonly property var options: root.dress && root.dress.options.length >= 0 ? root.dress.optionsFor(slot) : []
        columns: 5
        columnSpacing: 6
        rowSpacing: 6

        Repeater {
            model: layer.options
            delegate: Rectangle {
                id: tile
                required property var modelData
                readonly property var option: modelData || ({})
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

    Layer {
        id: current
        objectName: "dressOptionLayer"
        slot: root.shownSlot
    }
    // The tab being replaced, fading out under the new one; it takes no presses.
    Layer {
        id: leaving
        objectName: "dressLeavingLayer"
        enabled: false
        opacity: 0
        visible: opacity > 0
    }

    ParallelAnimation {
        id: crossFade
        NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: root.springing.duration; easing: root.springing.easing }
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.springing.duration; easing: root.springing.easing }
    }
}
