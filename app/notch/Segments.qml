import QtQuick
import Nimbril

// A row of capsule choices for a small set of values. It shows the caller's selection and
// reports every press, also of the segment already chosen; the caller changes the data.
Rectangle {
    id: root

    // Each {value, label}, in the order shown.
    required property var options
    property string selection: ""
    signal selected(string value)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4
    radius: height / 2
    color: NotchPalette.fill

    Row {
        id: row
        x: 2
        y: 2
        spacing: 2
        Repeater {
            model: root.options
            delegate: Rectangle {
                id: segment
                required property var modelData
                readonly property bool isSelected: modelData.value === root.selection
                objectName: "segment_" + modelData.value
                implicitWidth: label.implicitWidth + 16
                implicitHeight: label.implicitHeight + 6
                radius: height / 2
                color: isSelected ? NotchPalette.primary : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.selected: isSelected
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData.label
                    textFormat: Text.PlainText
                    font: Typography.button
                    color: segment.isSelected ? "black" : NotchPalette.secondary
                    maximumLineCount: 1
                }
                TapHandler { onTapped: root.selected(segment.modelData.value) }
            }
        }
    }
}
