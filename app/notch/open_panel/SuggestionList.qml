import QtQuick
import Nimbril

// The suggestions under an option being typed into: the highlighted one filled and marked with
// the return symbol; the pointer moves the highlight, a click takes the suggestion.
Column {
    id: root

    required property OptionRowObject row

    Repeater {
        model: root.row.suggestions
        delegate: MouseArea {
            required property var modelData
            required property int index
            readonly property bool highlighted: index === root.row.highlighted
            objectName: "suggestion"
            width: root.width
            height: line.implicitHeight + 10
            hoverEnabled: true
            onContainsMouseChanged: if (containsMouse && !highlighted) root.row.highlighted = index
            onClicked: root.row.pick(index)

            Rectangle {
                anchors.fill: parent
                radius: 6
                color: parent.highlighted ? NotchPalette.fill : "transparent"
            }
            Row {
                id: line
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16
                spacing: 6
                Text {
                    text: modelData.title
                    font: Typography.label
                    color: NotchPalette.primary
                    textFormat: Text.PlainText
                }
                Text {
                    visible: text !== ""
                    text: modelData.detail
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    textFormat: Text.PlainText
                }
            }
            SymbolImage {
                objectName: "returnMark"
                visible: parent.highlighted
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                symbol: "return"
                size: 9
                color: NotchPalette.tertiary
            }
        }
    }
}
