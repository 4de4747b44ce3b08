import QtQuick
import Nimbril

// One catalog entry of the dock: the drag handle (kept, though invisible, for a placed entry),
// the icon tile, the title over the summary, and at the end either the note saying where the
// entry already is or what is missing and the action's word.
Item {
    id: row

    required property var entry
    // Where the entry already is; empty while it can be added.
    property string placed: ""
    property string action: "Add"

    implicitWidth: 300
    implicitHeight: Math.max(36, line.implicitHeight + 8)
    Accessible.role: Accessible.StaticText
    Accessible.name: entry.title
    Accessible.description: placed === "" ? qsTr("Adds it. Or drag it where it should go.") : ""

    Item {
        id: line
        x: 6
        width: parent.width - 12
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: Math.max(26, texts.implicitHeight)
        height: implicitHeight

        SymbolImage {
            id: handle
            objectName: "addRowHandle"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "line.3.horizontal"
            size: 9
            color: NotchPalette.tertiary
            opacity: row.placed === "" ? 1 : 0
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
                symbol: row.entry.icon
                size: 12
                color: NotchPalette.primary
            }
        }
        Column {
            id: texts
            x: tile.x + tile.width + 8
            width: trailing.x - 6 - x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                id: titleText
                width: parent.width
                text: row.entry.title
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.primary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: summaryText
                width: parent.width
                visible: row.entry.summary !== ""
                text: row.entry.summary
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.secondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Row {
            id: trailing
            objectName: "addRowTrailing"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Text {
                objectName: "addRowPlaced"
                visible: row.placed !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: row.placed
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.secondary
            }
            Text {
                objectName: "addRowNeeds"
                visible: row.placed === "" && row.entry.needs !== ""
                anchors.verticalCenter: parent.verticalCenter
                // One line, cut at its end: it takes what the title and summary leave, and half
                // the room when both are long, so neither squeezes the other away.
                readonly property real room: line.width - texts.x - 6 - actionWord.width
                readonly property real textsNeed: Math.max(titleText.implicitWidth,
                                                           summaryText.visible ? summaryText.implicitWidth : 0)
                width: Math.max(0, Math.min(implicitWidth, Math.max(room - textsNeed, room / 2)))
                elide: Text.ElideRight
                text: row.entry.needs
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.tertiary
                maximumLineCount: 1
            }
            Text {
                id: actionWord
                objectName: "addRowAction"
                visible: row.placed === ""
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 8
                rightPadding: 8
                text: row.action
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.secondary
            }
        }
    }
}
