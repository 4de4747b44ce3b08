import QtQuick
import Nimbril

// The five parts of the pet's look as tabs; a dot in the pet's colour marks a part it wears.
Row {
    id: root
    objectName: "dressTabs"

    required property QtObject dress
    readonly property motionCurve springing: ViewEnvironment.motion.row

    spacing: 4

    Repeater {
        model: root.dress.tabs.length
        delegate: Rectangle {
            id: tab
            required property int index
            readonly property var entry: root.dress.tabs[index]
            readonly property bool isSelected: root.dress.slot === entry.slot
            objectName: "dressTab_" + entry.slot
            width: label.implicitWidth + 22
            height: 26
            radius: 13
            color: isSelected ? "white" : NotchPalette.fill
            Behavior on color { ColorAnimation { duration: root.springing.duration; easing: root.springing.easing } }
            Accessible.role: Accessible.PageTab
            Accessible.name: entry.title
            Accessible.selected: isSelected

            Row {
                id: label
                anchors.centerIn: parent
                spacing: 4
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: tab.entry.title
                    textFormat: Text.PlainText
                    color: tab.isSelected ? "black" : NotchPalette.secondary
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    objectName: "dressTabDot"
                    visible: tab.entry.worn
                    anchors.verticalCenter: parent.verticalCenter
                    width: 4
                    height: 4
                    radius: 2
                    color: root.dress.petColor
                }
            }
            TapHandler {
                onTapped: root.dress.selectSlot(tab.entry.slot)
            }
        }
    }
}
