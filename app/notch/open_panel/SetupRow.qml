import QtQuick
import Nimbril

// A placed source that still has to be set up: its symbol, its title over a short summary, and
// "Set Up", which asks for the source's settings.
Item {
    id: root

    required property string sourceID
    required property string title
    // The source's own symbol; empty for none.
    property string icon: ""
    required property string summary

    signal setUp()

    implicitHeight: Math.max(24, label.implicitHeight, button.implicitHeight) + 12

    Row {
        x: 8
        y: 6
        width: root.width - 16
        height: root.height - 12
        spacing: 8

        SymbolImage {
            objectName: "setupSymbol"
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            symbol: root.icon !== "" ? root.icon : "puzzlepiece.extension"
            size: 14
            color: NotchPalette.tertiary
        }

        Column {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - button.width - 2 * 8 - 8
            spacing: 1
            Text {
                objectName: "setupTitle"
                width: parent.width
                text: root.title
                font: Typography.title
                color: NotchPalette.primary
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Text {
                objectName: "setupSummary"
                width: parent.width
                text: root.summary
                font: Typography.body
                color: NotchPalette.tertiary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }

        Item { width: 8; height: 1 }

        MouseArea {
            id: button
            objectName: "setUpButton"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: buttonText.implicitWidth + 24
            implicitHeight: buttonText.implicitHeight + 12
            width: implicitWidth
            height: implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: buttonText.text
            onClicked: root.setUp()
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: NotchPalette.fill
            }
            Text {
                id: buttonText
                anchors.centerIn: parent
                text: qsTr("Set Up")
                font: Typography.button
                color: NotchPalette.primary
            }
        }
    }
}
