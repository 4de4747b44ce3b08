import QtQuick
import Nimbril

// One held file: its thumbnail, name (cut in the middle) and size, dragged out or shown in the
// file manager from anywhere but its buttons; hovered, it offers AirDrop (when the card does)
// and taking it off the shelf. In a hero the buttons keep their room while invisible.
Item {
    id: root

    required property vesk vesk
    required property heldFile file
    property bool isSelected: false
    property bool onCard: false
    property bool hasAirDrop: false
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property bool hovering: hover.hovered
    readonly property bool showsButtons: !onCard || hovering

    objectName: "heldFileRow"
    implicitHeight: 34
    height: 34

    function airDrop() {
        if (interactions)
            interactions.perform(vesk, Files.airDropAction(file.path));
    }
    function remove() {
        if (interactions)
            interactions.perform(vesk, Files.removeAction(file.path));
    }
    function keepSelfInView() {
        for (let place = parent; place; place = place.parent) {
            if (typeof place.keepInView === "function") {
                place.keepInView(root);
                return;
            }
        }
    }
    onIsSelectedChanged: if (isSelected) keepSelfInView()

    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        color: root.hovering || root.isSelected ? NotchPalette.fill : "transparent"
    }

    Item {
        id: main
        objectName: "heldFileMain"
        x: root.onCard ? 6 : 8
        width: root.width - 2 * x - (buttons.visible ? buttons.width + 6 : 0)
        height: root.height

        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: root.onCard ? 8 : 6
            FileThumbnail {
                anchors.verticalCenter: parent.verticalCenter
                url: root.file.url
                side: 24
            }
            Text {
                objectName: "heldFileName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, main.width - 30 - (size.visible ? size.width + 6 : 0))
                text: root.file.name
                font: Typography.body
                color: NotchPalette.primary
                elide: Text.ElideMiddle
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
        }
        Text {
            id: size
            objectName: "heldFileSize"
            visible: root.file.size !== "" && !(root.onCard && root.hovering)
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.file.size
            font: Typography.caption
            color: NotchPalette.tertiary
        }
        HeldFilesDrag {
            anchors.fill: parent
            vesk: root.vesk
            files: [root.file.url]
            tooltip: qsTr("Drag it where you need it, or click to show it in Files")
        }
    }

    Row {
        id: buttons
        objectName: "heldFileButtons"
        visible: root.showsButtons
        opacity: root.hovering ? 1 : 0
        anchors.right: parent.right
        anchors.rightMargin: main.x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Repeater {
            model: root.hasAirDrop ? ["airdrop", "remove"] : ["remove"]
            delegate: Rectangle {
                required property string modelData
                objectName: modelData === "airdrop" ? "heldFileAirDrop" : "heldFileRemove"
                width: 18
                height: 18
                radius: 9
                color: NotchPalette.fillStrong
                Accessible.role: Accessible.Button
                Accessible.name: modelData === "airdrop" ? qsTr("AirDrop ") + root.file.name
                                                         : qsTr("Take ") + root.file.name + qsTr(" off the shelf")
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: modelData === "airdrop" ? "dot.radiowaves.left.and.right" : "xmark"
                    size: 9
                    color: NotchPalette.secondary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: modelData === "airdrop" ? root.airDrop() : root.remove()
                }
            }
        }
    }
}
