import QtQuick
import Nimbril

// A list card placed at card size: the card's header with the list's glance, up to three item
// rows, a more line for the rest, or a line of text when it shows no items.
CardAnatomy {
    id: root


    readonly property listCardLook look: ListViews.card(vesk)

    function open(url) {
        const interactions = ViewEnvironment.interactions;
        if (interactions && url !== "")
            interactions.openURL(url);
    }

    holds: "lines"
    trailing: ListRowTrailing {
        vesk: root.vesk
    }
    content: Column {
        spacing: root.look.rowSpacing

        Text {
            objectName: "listCardEmpty"
            visible: root.look.items.length === 0
            leftPadding: 38
            width: parent.width
            text: root.look.emptyText
            textFormat: Text.PlainText
            font: Typography.body
            color: NotchPalette.tertiary
            wrapMode: Text.Wrap
        }

        Repeater {
            model: root.look.items
            ListItemRow {
                required property var modelData
                objectName: "listCardRow"
                width: parent.width
                vesk: root.vesk
                item: modelData
                roomy: root.look.roomy
                onCard: true
                onOpen: url => root.open(url)
            }
        }

        Item {
            visible: root.look.more > 0
            width: parent.width
            implicitHeight: more.implicitHeight
            height: implicitHeight

            CardMore {
                id: more
                objectName: "listCardMore"
                x: parent.width - width
                vesk: root.vesk
                count: root.look.more
            }
        }
    }
}
