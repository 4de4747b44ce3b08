import QtQuick
import Nimbril

// One extension of the public directory that is not installed: its icon and title lined up with
// the catalog's rows, the byline, and an "Install…" pill. The click is the dock's.
Item {
    id: row

    required property var listing
    readonly property bool isHovering: hover.hovered

    implicitWidth: 300
    implicitHeight: Math.max(36, line.implicitHeight + 8)
    Accessible.role: Accessible.Button
    Accessible.name: listing.title
    Accessible.description: qsTr("Saves your layout and shows it in Settings, to install.")

    HoverHandler { id: hover }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: row.isHovering ? NotchPalette.fill : "transparent"
    }

    Item {
        id: line
        x: 6
        width: parent.width - 12
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: Math.max(26, texts.implicitHeight, pill.height)
        height: implicitHeight

        // The catalog rows' handle column, never shown.
        SymbolImage {
            id: handle
            anchors.verticalCenter: parent.verticalCenter
            symbol: "line.3.horizontal"
            size: 9
            opacity: 0
        }
        Rectangle {
            id: tile
            x: handle.width + 8
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            radius: 7
            color: NotchPalette.fill
            SymbolImage {
                anchors.centerIn: parent
                symbol: row.listing.icon
                size: 12
                color: NotchPalette.primary
            }
        }
        Column {
            id: texts
            x: tile.x + tile.width + 8
            width: pill.x - 6 - x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                width: parent.width
                text: row.listing.title
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.primary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                width: parent.width
                text: row.listing.byline
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.secondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Rectangle {
            id: pill
            objectName: "installPill"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: pillText.implicitWidth + 16
            height: pillText.implicitHeight + 8
            radius: height / 2
            color: NotchPalette.fillStrong
            Text {
                id: pillText
                anchors.centerIn: parent
                text: qsTr("Install\u2026")
                textFormat: Text.PlainText
                font: Typography.button
                color: NotchPalette.primary
            }
        }
    }
}
