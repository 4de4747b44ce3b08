import QtQuick
import Nimbril

// The swatches of an icon's tint: "Automatic" (no tint) first, then the twelve tints, the chosen
// one ringed. It reports every press, also of the swatch already chosen.
Row {
    id: root

    // A tint's name; empty for "Automatic".
    property string selection: ""
    signal selected(string tint)

    // Each {tint, label, symbol}: "Automatic" (tint empty) first.
    required property var swatches

    spacing: 5

    Repeater {
        model: root.swatches
        delegate: Item {
            id: swatch
            required property var modelData
            readonly property bool isSelected: modelData.tint === root.selection
            objectName: "swatch_" + (modelData.tint === "" ? "automatic" : modelData.tint)
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: 18
            height: 18
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.selected: isSelected

            Rectangle {
                objectName: "swatchCircle"
                x: 2
                y: 2
                width: 14
                height: 14
                radius: 7
                color: swatch.modelData.tint === "" ? NotchPalette.secondary : IconTint.color(swatch.modelData.tint)
                SymbolImage {
                    visible: swatch.modelData.symbol !== ""
                    anchors.centerIn: parent
                    symbol: swatch.modelData.symbol
                    size: 14
                    color: NotchPalette.stage
                }
                TapHandler { onTapped: root.selected(swatch.modelData.tint) }
            }
            Rectangle {
                objectName: "swatchRing"
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 1.5
                border.color: swatch.isSelected ? NotchPalette.primary : "transparent"
            }
        }
    }
}
