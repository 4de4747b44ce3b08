import QtQuick
import Nimbril

// The pet's twelve colours, the chosen one ringed; white is "no tint".
Row {
    id: root
    objectName: "dressSwatches"

    required property QtObject dress
    readonly property var tints: ["white", "gray", "blue", "indigo", "purple", "pink", "red", "orange", "yellow",
                                  "green", "mint", "teal"]

    spacing: 2

    Repeater {
        model: root.tints
        delegate: Item {
            id: swatch
            required property string modelData
            readonly property bool isSelected: root.dress.tint === modelData
            objectName: "dressSwatch_" + modelData
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            // The 16-point circle and its ring 3.5 points out, padded 4 points round.
            width: 24
            height: 24
            Accessible.role: Accessible.Button
            Accessible.name: modelData.charAt(0).toUpperCase() + modelData.slice(1)
            Accessible.selected: isSelected

            Rectangle {
                anchors.centerIn: parent
                width: 16
                height: 16
                radius: 8
                color: IconTint.color(swatch.modelData)
            }
            Rectangle {
                objectName: "dressSwatchRing"
                anchors.centerIn: parent
                width: 23
                height: 23
                radius: 11.5
                color: "transparent"
                border.width: 2
                border.color: Qt.rgba(1, 1, 1, swatch.isSelected ? 0.95 : 0)
            }
            TapHandler {
                onTapped: root.dress.chooseTint(swatch.modelData)
            }
        }
    }
}
