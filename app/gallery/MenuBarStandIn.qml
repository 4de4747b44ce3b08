import QtQuick
import Nimbril

// The desktop's menu bar as a picture: a neutral mark where the system menu sits, the front
// program's menus, the status symbols and a fixed clock. No text shadow: software rendering has
// no shader effects.
Rectangle {
    id: root
    objectName: "menuBarStandIn"

    readonly property color ink: Qt.rgba(1, 1, 1, 0.92)

    height: 32
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.28) }
        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.12) }
    }

    component Word: Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        color: root.ink
        font.family: Typography.body.family
        font.pixelSize: 13
        font.weight: Font.Medium
    }
    component Mark: SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        size: 13
        color: root.ink
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        Mark { symbol: "square.grid.2x2"; size: 14 }
        Word { text: qsTr("Files"); font.bold: true }
        Repeater {
            model: ["File", "Edit", "View", "Go", "Window", "Help"]
            Word {
                required property string modelData
                text: modelData
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        Mark { symbol: "battery.75percent" }
        Mark { symbol: "wifi" }
        Mark { symbol: "magnifyingglass" }
        Mark { symbol: "switch.2" }
        Word { text: qsTr("Mon Sep 28  9:41 AM") }
    }
}
