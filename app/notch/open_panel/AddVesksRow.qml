import QtQuick
import Nimbril

// The invitation of a panel that has tools in its tray but no cards: a press opens the layout
// editor.
MouseArea {
    id: root

    implicitHeight: row.implicitHeight + 16
    Accessible.role: Accessible.Button
    Accessible.name: title.text

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: NotchPalette.fill
    }

    Row {
        id: row
        x: 8
        y: 8
        width: root.width - 16
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "plus"
            size: 11
            color: NotchPalette.secondary
        }
        Text {
            id: title
            objectName: "addTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Add what you keep checking")
            font: Typography.label
            color: NotchPalette.secondary
        }
        Item {
            width: Math.max(0, row.width - x - hint.implicitWidth)
            height: 1
        }
        Text {
            id: hint
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Timer, calendar, weather, usage\u2026")
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }
}
