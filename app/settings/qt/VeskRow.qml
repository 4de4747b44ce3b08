import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// One entry of the Vesks list: symbol, title (and author), then its placement or its badge.
// Unplaced entries are dimmed.
ItemDelegate {
    id: row

    required property var modelData
    property bool selected: false

    objectName: "veskRow-" + modelData.id
    height: 34
    background: Rectangle {
        radius: 6
        color: row.selected ? Qt.alpha(row.palette.highlight, 0.15) : "transparent"
    }
    contentItem: RowLayout {
        spacing: 8
        SymbolImage {
            symbol: row.modelData.icon
            size: 14
            Layout.preferredWidth: 20
            Layout.preferredHeight: 18
            color: row.modelData.emphasized ? row.palette.windowText : Qt.alpha(row.palette.windowText, 0.35)
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Label {
                text: row.modelData.title
                font.pixelSize: 13
                elide: Text.ElideRight
                Layout.fillWidth: true
                color: row.modelData.emphasized ? row.palette.windowText : row.palette.placeholderText
            }
            Label {
                visible: row.modelData.author.length > 0
                text: row.modelData.author
                font.pixelSize: 11
                color: row.palette.placeholderText
            }
        }
        Label {
            visible: row.modelData.trailing === VesksPaneObject.PlacementTrailing
            text: row.modelData.placement
            font.pixelSize: 11
            color: row.palette.placeholderText
        }
        StatusBadge {
            visible: row.modelData.trailing === VesksPaneObject.BadgeTrailing
            label: row.modelData.badge.label || ""
            tone: row.modelData.badge.tone || BadgeTone.Secondary
        }
    }
}
