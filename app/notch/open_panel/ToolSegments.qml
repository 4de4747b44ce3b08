import QtQuick
import Nimbril

// A few short choices side by side, the chosen one marked; a click chooses a segment.
Row {
    id: root

    // Each {title, value}.
    property var options: []
    property string selection

    signal selected(string value)

    spacing: 2

    Repeater {
        model: root.options
        delegate: MouseArea {
            required property var modelData
            readonly property bool chosen: modelData.value === root.selection
            objectName: "segment"
            width: label.implicitWidth + 16
            height: label.implicitHeight + 8
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.title
            onClicked: root.selected(modelData.value)
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: parent.chosen ? NotchPalette.fillStrong : NotchPalette.fill
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: modelData.title
                font: Typography.label
                color: parent.chosen ? NotchPalette.primary : NotchPalette.secondary
                textFormat: Text.PlainText
            }
        }
    }
}
