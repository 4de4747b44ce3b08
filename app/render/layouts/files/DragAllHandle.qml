import QtQuick
import Nimbril

// A small capsule reading "Drag all N" that drags every held file out.
Rectangle {
    id: root

    required property vesk vesk
    required property filesLook look

    objectName: "dragAllHandle"
    implicitWidth: row.implicitWidth + 12
    implicitHeight: 22
    width: implicitWidth
    height: 22
    radius: 11
    color: NotchPalette.fill
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Drag all ") + root.look.count + qsTr(" files")

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "square.on.square"
            size: 9
            color: NotchPalette.secondary
        }
        Text {
            objectName: "dragAllText"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Drag all ") + root.look.count
            font: Typography.caption
            color: NotchPalette.secondary
        }
    }
    HeldFilesDrag {
        anchors.fill: parent
        vesk: root.vesk
        files: root.look.urls
    }
}
