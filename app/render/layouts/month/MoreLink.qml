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
    // Laid out while there is nothing more to show, it is not read.
    Accessible.ignored: !visible
    Accessible.onPressAction: root.activated()

    MouseArea {
        id: hit
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.activated()
    }
}
