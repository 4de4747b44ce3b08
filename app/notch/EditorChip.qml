import QtQuick
import Nimbril

// One ear item as the editor shows it: the closed notch's own chip for its live card, else the
// catalog's symbol in the key's tint and, unless compact, its title, else nothing; then the
// rule's badge when the rule is not "always".
Item {
    id: root

    // {key, title, listed, symbol, symbolColor, badge, badgeLabel, badgeHelp}
    required property var item
    // The live card's chips {chip, look, compactChip, compactLook}, or undefined.
    property var live
    // Icon only.
    property bool compact: false
    // Narrow padding.
    property bool tight: false

    readonly property real padding: tight ? 2 : 6

    implicitWidth: row.implicitWidth + 2 * padding
    implicitHeight: row.implicitHeight + 6

    Row {
        id: row
        x: root.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        // A list of at most one, so the chip goes before its card does.
        Repeater {
            model: root.live ? [root.live] : []
            delegate: EarChip {
                required property var modelData
                objectName: "editorLiveChip_" + root.item.key
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                chip: root.compact ? modelData.compactChip : modelData.chip
                look: root.compact ? modelData.compactLook : modelData.look
            }
        }
        SymbolImage {
            objectName: "chipSymbol_" + root.item.key
            visible: !root.live && (root.item.symbol || "") !== ""
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.item.symbol || ""
            // The compact icon's size.
            size: 12
            color: root.item.symbolColor || NotchPalette.secondary
        }
        Text {
            objectName: "chipTitle_" + root.item.key
            visible: !root.live && !root.compact && root.item.listed === true
            anchors.verticalCenter: parent.verticalCenter
            text: root.item.title
            textFormat: Text.PlainText
            font: Typography.compactLabel
            color: NotchPalette.secondary
            maximumLineCount: 1
        }
        SymbolImage {
            objectName: "ruleBadge_" + root.item.key
            visible: (root.item.badge || "") !== ""
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.item.badge || ""
            size: 7
            color: NotchPalette.tertiary
            Accessible.ignored: false
            Accessible.role: Accessible.Graphic
            Accessible.name: root.item.badgeLabel || ""
            Accessible.description: root.item.badgeHelp || ""
            HoverHandler { id: badgeHover }
            NotchTip {
                shown: badgeHover.hovered && (root.item.badgeHelp || "") !== ""
                text: root.item.badgeHelp || ""
            }
        }
    }
}
