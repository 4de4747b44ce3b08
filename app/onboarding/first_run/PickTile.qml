import QtQuick
import Nimbril

// One pick: its chip (the live card's glance while its source has one, else the pick's
// symbol on a black capsule, as an ear shows it), "Not installed" while its extension is not,
// its mark, title and detail, the green dot when it was found here. Chosen tiles are lit and
// ringed.
Item {
    id: root

    // {id, title, detail, icon, tint, found, chosen, installed, preview}
    required property var tile
    readonly property bool installed: tile.installed !== false
    property color foundGreen
    readonly property bool chosen: tile.chosen === true
    readonly property bool glances: tile.preview !== undefined && tile.preview.isValid
    readonly property motionCurve springing: ViewEnvironment.motion.row
    signal clicked

    objectName: "pickTile_" + tile.id
    implicitHeight: Math.max(74, content.implicitHeight + 20)
    height: implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: tile.title + ". " + tile.detail + (installed ? "" : ". Not installed")
    Accessible.selected: chosen

    Rectangle {
        objectName: "pickTileBack"
        anchors.fill: parent
        radius: 13
        color: root.chosen ? Qt.rgba(1, 1, 1, 0.12) : NotchPalette.fill
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, root.chosen ? 0.45 : 0)
        Behavior on color { ColorAnimation { duration: root.springing.duration; easing: root.springing.easing } }
        Behavior on border.color { ColorAnimation { duration: root.springing.duration; easing: root.springing.easing } }
    }

    Column {
        id: content
        x: 10
        y: 10
        width: root.width - 20
        spacing: 7

        Item {
            width: parent.width
            height: 22

            Rectangle {
                objectName: "pickChip"
                width: Math.min(parent.width - 20, chip.implicitWidth + 16)
                height: 22
                radius: 11
                color: "black"
                clip: true
                Loader {
                    id: chip
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: root.glances ? glance : symbol
                }
            }
            Text {
                objectName: "pickNotInstalled"
                visible: !root.installed
                anchors.right: mark.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: "Not installed"
                textFormat: Text.PlainText
                color: NotchPalette.tertiary
                font.family: Typography.peekAmount.family
                font.pixelSize: 10
            }
            SymbolImage {
                id: mark
                objectName: "pickMark"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.chosen ? "checkmark.circle.fill" : "plus.circle"
                size: 15
                color: root.chosen ? "white" : NotchPalette.tertiary
            }
        }
        Column {
            width: parent.width
            spacing: 1
            Text {
                width: parent.width
                text: root.tile.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: NotchPalette.primary
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Row {
                width: parent.width
                spacing: 4
                Rectangle {
                    objectName: "pickFoundDot"
                    visible: root.tile.found === true
                    anchors.verticalCenter: parent.verticalCenter
                    width: 5
                    height: 5
                    radius: 2.5
                    color: root.foundGreen
                }
                Text {
                    objectName: "pickDetail"
                    width: parent.width - (root.tile.found === true ? 9 : 0)
                    text: root.tile.detail
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: NotchPalette.secondary
                    // 10.5 points, rounded as every token's size is.
                    font.pixelSize: 11
                }
            }
        }
    }

    TapHandler {
        onTapped: root.clicked()
    }

    Component {
        id: symbol
        SymbolImage {
            objectName: "pickSymbol"
            symbol: root.tile.icon
            size: 12
            color: root.tile.tint
        }
    }
    Component {
        id: glance
        Row {
            objectName: "pickGlance"
            spacing: 5
            VeskIcon {
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.tile.preview
                size: 12
                showsState: true
            }
            CompactTrailing {
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.tile.preview
            }
        }
    }
}
