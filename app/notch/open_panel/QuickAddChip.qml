import QtQuick
import Nimbril

// One card the quick-add line can go to: its icon and title, on a capsule while chosen.
Rectangle {
    id: root

    required property var modelData

    signal pressed

    readonly property bool isSelected: modelData.isSelected

    objectName: "quickAddChip"
    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 8
    radius: height / 2
    color: isSelected ? NotchPalette.fillStrong : "transparent"

    Accessible.role: Accessible.Button
    Accessible.name: root.modelData.title
    Accessible.selected: isSelected
    Accessible.onPressAction: root.pressed()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        // The icon is pulled in by 4 points on both sides.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, icon.width - 8)
            height: icon.height
            VeskIcon {
                id: icon
                x: -4
                vesk: root.modelData.vesk
                size: 10
                showsState: true
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.modelData.title
            font: Typography.label
            color: root.isSelected ? NotchPalette.primary : NotchPalette.secondary
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
    }
    TapHandler {
        onTapped: root.pressed()
    }
}
