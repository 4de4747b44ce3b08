import QtQuick
import Nimbril

// The pick beat: what the notch should keep an eye on. Twelve tiles in four columns, each
// chosen or not with one press; choosing places the pick's sources at once, so the ears fill
// while the person chooses, and a tile whose source already has a card glances at it.
Item {
    id: root
    objectName: "pickBeat"

    required property QtObject firstRun
    // "Already on this computer" keys this green dot on the tiles.
    readonly property color foundGreen: Qt.rgba(0.42, 0.86, 0.54, 1)

    implicitHeight: column.implicitHeight

    PickBeatModel {
        id: picks
        stage: root.firstRun
    }

    Column {
        id: column
        width: parent.width
        leftPadding: 24
        rightPadding: 24
        topPadding: 16
        bottomPadding: 18
        spacing: 16
        readonly property real inner: width - leftPadding - rightPadding

        Item {
            width: column.inner
            height: Math.max(mascot.height, heading.implicitHeight)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                PixelSprite {
                    id: mascot
                    objectName: "pickMascot"
                    anchors.verticalCenter: parent.verticalCenter
                    height: 30
                    name: picks.sprite
                    tint: picks.petColor
                }
                Column {
                    id: heading
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        text: "What do you keep checking?"
                        textFormat: Text.PlainText
                        color: NotchPalette.primary
                        font.pixelSize: 21
                        font.weight: Font.Bold
                    }
                    Text {
                        text: "Pick a few. They land in the notch as you go."
                        textFormat: Text.PlainText
                        color: NotchPalette.secondary
                        font.pixelSize: 13
                    }
                }
            }
            StageTextButton {
                objectName: "firstRunSkipSetup"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                title: "Skip Setup"
                onClicked: picks.skip()
            }
        }

        Grid {
            id: grid
            objectName: "pickGrid"
            columns: 4
            columnSpacing: 8
            rowSpacing: 8
            readonly property real tileWidth: Math.max(10, (column.inner - 3 * columnSpacing) / 4)

            Repeater {
                model: picks.tiles.length
                delegate: PickTile {
                    required property int index
                    width: grid.tileWidth
                    tile: picks.tiles[index]
                    foundGreen: root.foundGreen
                    onClicked: picks.toggle(tile.id)
                }
            }
        }

        Item {
            width: column.inner
            height: goOn.implicitHeight

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    objectName: "pickLegendDot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: root.foundGreen
                }
                Text {
                    objectName: "pickLegend"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Already on this computer"
                    textFormat: Text.PlainText
                    color: NotchPalette.tertiary
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }
            StageButton {
                id: goOn
                objectName: "firstRunContinue"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: implicitWidth
                height: implicitHeight
                title: picks.continueTitle
                key: "return"
                onClicked: picks.advance()
            }
        }
    }
}
