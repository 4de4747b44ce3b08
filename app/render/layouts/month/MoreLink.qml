import QtQuick
import Nimbril

// The link that stands for the events the agenda leaves out.
Text {
    id: root

    signal activated

    leftPadding: 4
    rightPadding: 4
    textFormat: Text.PlainText
    font: Typography.caption
    color: hit.containsMouse ? NotchPalette.secondary : NotchPalette.tertiary

    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: root.activated()

    MouseArea {
        id: hit
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.activated()
    }
}
