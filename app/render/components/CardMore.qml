import QtQuick
import Nimbril

// The foot of a card that shows only part of its items: how many more there are; pressing it
// opens the card's detail page.
Item {
    id: root

    required property vesk vesk
    property int count: 0

    implicitWidth: label.implicitWidth + 12
    implicitHeight: 26

    Accessible.role: Accessible.Button
    readonly property string spokenName: RowRules.moreSpoken(count, vesk.title)

    Accessible.name: spokenName
    Accessible.onPressAction: root.open()

    function open() {
        const interactions = ViewEnvironment.interactions;
        if (interactions)
            interactions.openDetail(root.vesk);
    }

    Row {
        id: label
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            objectName: "moreText"
            anchors.verticalCenter: parent.verticalCenter
            text: RowRules.moreText(root.count)
            font: Typography.caption
            color: NotchPalette.tertiary
        }

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.right"
            size: 8
            color: NotchPalette.tertiary
        }
    }

    MouseArea {
        objectName: "moreHit"
        anchors.fill: parent
        onClicked: root.open()
    }
}
