import QtQuick
import Nimbril

// A checklist as a line of the open panel (style 0): the card's title over its next open item
// with a tick box, the open count at the trailing edge. As a hero (style 1) it is the full,
// editable list.
Item {
    id: root

    required property vesk vesk
    property int style: 0

    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property bool compact: ViewEnvironment.listDensity === "compact"
    readonly property checklistShown shown: ChecklistViews.shown(vesk)
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    objectName: "checklistExpanded"
    implicitWidth: body.item ? body.item.implicitWidth : 0
    implicitHeight: body.item ? body.item.implicitHeight : 0

    ChecklistTickHold {
        id: hold
        vesk: root.vesk
        onPress: (action, text) => {
            if (root.interactions)
                root.interactions.perform(root.vesk, action, text);
        }
    }

    Loader {
        id: body
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }

    Component {
        id: hero
        ChecklistHero {
            vesk: root.vesk
        }
    }

    Component {
        id: row
        RowAnatomy {
            vesk: root.vesk
            iconSize: 16
            content: Column {
                spacing: 2
                Text {
                    objectName: "rowTitle"
                    width: parent.width
                    text: root.vesk.title
                    font: Typography.title
                    color: NotchPalette.primary
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Loader {
                    active: !root.compact
                    visible: active
                    width: parent.width
                    sourceComponent: nextLine
                }
            }
            trailing: ViewEnvironment.rowIsHovering && root.vesk.buttonCount > 0 ? buttons : count
        }
    }

    Component {
        id: count
        ChecklistCount {
            content: root.shown
        }
    }

    Component {
        id: buttons
        ActionBar {
            vesk: root.vesk
            actions: ActionBars.barActions(root.vesk)
            shortcuts: true
        }
    }

    Component {
        id: nextLine
        Item {
            id: line
            readonly property var item: hold.lineItem
            readonly property bool ticked: item !== undefined && item.id === hold.justTickedId
            implicitHeight: Math.max(rest.implicitHeight, title.implicitHeight)

            Text {
                id: rest
                objectName: "rowRestLine"
                visible: line.item === undefined
                text: root.shown.restLine
                font: Typography.body
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
            }

            Row {
                objectName: "rowNextItem"
                visible: line.item !== undefined
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                // The box keeps a 5-point click margin around its drawing; the row lays it out
                // without it.
                Item {
                    width: 12
                    height: 12
                    anchors.verticalCenter: parent.verticalCenter
                    CheckBox {
                        objectName: "rowTickBox"
                        anchors.centerIn: parent
                        size: 12
                        isOn: line.ticked
                        label: line.item !== undefined ? line.item.title : ""
                        onPressed: if (line.item !== undefined) hold.tick(line.item.id)
                    }
                }
                ChecklistTitleText {
                    id: title
                    objectName: "rowNextTitle"
                    width: line.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.item !== undefined ? line.item.title : ""
                    struck: line.ticked
                    color: line.ticked ? NotchPalette.tertiary : NotchPalette.secondary
                    Behavior on opacity { NumberAnimation { duration: root.rowCurve.duration; easing: root.rowCurve.easing } }
                }
            }
        }
    }
}
