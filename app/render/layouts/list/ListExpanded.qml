import QtQuick
import Nimbril

// A list card in the open panel: as a row (style 0), its title and detail with the list's
// glance at the end; as a hero (style 1), every item as a row, a more row for the items it
// does not carry, its facts, a dimmed card's update time and its buttons. Assistive technology
// reads either as one element, with an action for each shown item that has a link, named with
// the item's title.
AccessibleActions {
    id: root

    required property vesk vesk
    property int style: 0

    objectName: "listExpanded"

    readonly property bool isRow: style === 0
    readonly property listExpandedLook look: ListViews.expanded(vesk, isRow, ViewEnvironment.rowIsHovering,
                                                                ViewEnvironment.listDensity,
                                                                ViewEnvironment.entrySelection,
                                                                ViewEnvironment.heroNamesItself)

    implicitWidth: form.item ? form.item.implicitWidth : 0
    implicitHeight: form.item ? form.item.implicitHeight : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: look.spoken
    label: look.spoken
    actionNames: look.links.map(link => link.title)
    onActionPerformed: index => open(look.links[index].url)

    function open(url) {
        const interactions = ViewEnvironment.interactions;
        if (interactions && url !== "")
            interactions.openURL(url);
    }

    Loader {
        id: form
        width: root.width
        sourceComponent: root.isRow ? row : hero
    }

    Component {
        id: row
        ExpandedRowForm {
            vesk: root.vesk
            look: root.look
            buttons: root.look.buttons
            trailing: ListRowTrailing {
                vesk: root.vesk
            }
        }
    }

    Component {
        id: hero
        Column {
            spacing: 6

            HeroHeader {
                vesk: root.vesk
                showsMark: root.look.headerShowsMark
            }

            Text {
                objectName: "listEmpty"
                visible: root.look.itemCount === 0
                width: parent.width
                text: root.look.emptyText
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.tertiary
                wrapMode: Text.Wrap
            }

            Column {
                objectName: "listItems"
                visible: root.look.itemCount > 0
                width: parent.width
                spacing: root.look.rowSpacing

                Repeater {
                    model: ListViews.shownItems(root.vesk)
                    ListItemRow {
                        required property var modelData
                        required property int index
                        objectName: "listItemRow"
                        width: parent.width
                        vesk: root.vesk
                        item: modelData
                        isSelected: index === root.look.selectedRow
                        roomy: root.look.roomy
                        marked: root.look.marked
                        onCard: false
                        onOpen: url => root.open(url)
                    }
                }
            }

            Item {
                objectName: "listMore"
                visible: root.look.itemCount > 0 && root.look.hiddenCount > 0
                implicitWidth: moreLabel.implicitWidth
                implicitHeight: moreLabel.implicitHeight + 4
                width: implicitWidth
                height: implicitHeight

                Accessible.role: Accessible.Button
                Accessible.name: root.look.moreText

                Row {
                    id: moreLabel
                    y: 4
                    spacing: 4

                    Text {
                        objectName: "listMoreText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.look.moreText
                        font: Typography.caption
                        color: NotchPalette.tertiary
                    }

                    SymbolImage {
                        visible: root.look.url !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.up.right"
                        size: 8
                        color: NotchPalette.tertiary
                    }
                }

                MouseArea {
                    objectName: "listMoreHit"
                    anchors.fill: parent
                    enabled: root.look.url !== ""
                    onClicked: root.open(root.look.url)
                }
            }

            Item {
                visible: !ViewEnvironment.heroFactsBelow && root.vesk.facts.length > 0
                width: parent.width
                implicitHeight: facts.implicitHeight + 2
                height: implicitHeight

                FactsGrid {
                    id: facts
                    objectName: "listFacts"
                    y: 2
                    width: parent.width
                    facts: root.vesk.facts
                    columns: 2
                }
            }

            RelativeTimeText {
                objectName: "listUpdated"
                visible: root.look.dimmed
                date: root.vesk.receivedAt
                prefix: qsTr("Updated ")
                font: Typography.caption
                color: NotchPalette.tertiary
            }

            ActionBar {
                objectName: "listActions"
                visible: root.look.actions.length > 0
                width: parent.width
                vesk: root.vesk
                actions: root.look.actions
                shortcuts: true
            }
        }
    }
}
