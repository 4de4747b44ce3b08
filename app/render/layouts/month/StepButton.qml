import QtQuick
import Nimbril

// A small round button of the month header: a bold symbol on a faint circle that brightens
// under the pointer. `label` is its tooltip and its spoken name.
Item {
    id: root

    required property string symbol
    required property string label

    signal activated

    implicitWidth: 18
    implicitHeight: 18

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: root.activated()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: hit.containsMouse ? NotchPalette.fillStrong : NotchPalette.fill
    }
    SymbolImage {
        anchors.centerIn: parent
        symbol: root.symbol
        size: 9
        color: hit.containsMouse ? NotchPalette.primary : NotchPalette.secondary
    }
    MouseArea {
        id: hit
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.activated()
        NotchTip {
            shown: hit.containsMouse
            text: root.label
        }
    }
}
