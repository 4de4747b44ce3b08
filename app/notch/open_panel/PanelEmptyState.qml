import QtQuick
import Nimbril

// What an empty notch shows: a dashed square, "Your notch is empty" and the way to the layout.
Item {
    id: root

    signal editLayout()

    implicitHeight: Math.max(96, column.implicitHeight) + 24

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "square.dashed"
            size: 20
            color: NotchPalette.tertiary
        }
        Text {
            objectName: "emptyText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Your notch is empty")
            font: Typography.label
            color: NotchPalette.secondary
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: edit.width
            height: edit.height + 4
            MouseArea {
                id: edit
                objectName: "editLayoutButton"
                y: 4
                width: editText.implicitWidth + 24
                height: editText.implicitHeight + 12
                Accessible.role: Accessible.Button
                Accessible.name: editText.text
                onClicked: root.editLayout()
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: NotchPalette.fill
                }
                Text {
                    id: editText
                    anchors.centerIn: parent
                    text: qsTr("Edit Layout")
                    font: Typography.button
                    color: NotchPalette.primary
                }
            }
        }
    }
}
