import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// One directory entry in the browser's list: symbol, title over "by <author>", and its badge.
Rectangle {
    id: rowItem

    required property var row
    signal clicked()

    objectName: "browserRow_" + row.id
    implicitHeight: content.implicitHeight + 12
    radius: 6
    color: row.selected ? Qt.rgba(palette.highlight.r, palette.highlight.g, palette.highlight.b, 0.15) : "transparent"

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8
        SymbolImage {
            symbol: rowItem.row.symbol
            size: 16
            color: rowItem.palette.windowText
            Layout.preferredWidth: 24
        }
        ColumnLayout {
            spacing: 1
            Label { text: rowItem.row.title; font.pixelSize: 13; font.weight: Font.Medium }
            Label { text: rowItem.row.author; font.pixelSize: 11; color: rowItem.palette.placeholderText }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
        Label {
            objectName: "browserBadge"
            visible: text !== ""
            text: rowItem.row.badge
            font.pixelSize: 11
            color: rowItem.palette.placeholderText
        }
    }
    MouseArea { anchors.fill: parent; onClicked: rowItem.clicked() }
}
