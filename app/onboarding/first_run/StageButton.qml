import QtQuick
import Nimbril

// The stage's white capsule button: the title and, when set, its key's symbol after it; 36 pt
// tall, as wide as its content or the whole width when wide; at 35 % and inert when disabled.
Rectangle {
    id: root

    property string title
    // The key symbol shown after the title ("return"); none when empty.
    property string key
    property bool wide: false
    signal clicked

    implicitWidth: label.implicitWidth + 40
    implicitHeight: 36
    radius: height / 2
    color: "white"
    opacity: enabled ? 1 : 0.35
    Accessible.role: Accessible.Button
    Accessible.name: title

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.key !== ""
            symbol: root.key
            size: 11
            color: Qt.rgba(0, 0, 0, 0.45)
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
