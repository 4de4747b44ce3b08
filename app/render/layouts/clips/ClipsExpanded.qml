import QtQuick
import Nimbril

// A clipboard history as a panel row (style 0): title, subtitle and count, or the first tool
// button while hovered; or as the hero of its detail page (style 1): the caption, the filter
// once it helps, every matching clip and the buttons.
Item {
    id: root

    required property vesk vesk
    property int style: 0
    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property bool isOpen: model !== null && model.openVeskID === vesk.id
    readonly property string filter: isOpen ? model.entryQuery : ""
    readonly property clipsLook look: Clips.look(vesk, filter)

    objectName: "clipsExpanded"
    implicitWidth: body.item ? body.item.implicitWidth : 0
    implicitHeight: body.item ? body.item.implicitHeight : 0

    Loader {
        id: body
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }

    Component {
        id: row
        RowAnatomy {
            vesk: root.vesk
            iconSize: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: root.vesk.title + ", " + root.look.countText
            content: RowTitleDetail {
                title: root.vesk.title
                detail: ViewEnvironment.listDensity === "compact" ? undefined : root.look.detail
                detailColor: NotchPalette.secondary
            }
            trailing: ViewEnvironment.rowIsHovering && root.look.rowTool !== undefined ? toolBar : count
        }
    }
    Component {
        id: count
        Text {
            objectName: "clipsCount"
            text: root.look.countText
            font: Typography.rowValue
            color: NotchPalette.secondary
            textFormat: Text.PlainText
        }
    }
    Component {
        id: toolBar
        ActionBar {
            objectName: "clipsRowTool"
            vesk: root.vesk
            actions: [root.look.rowTool]
            shortcuts: true
        }
    }

    Component {
        id: hero
        Column {
            spacing: 8
            Row {
                spacing: 4
                VeskIcon {
                    visible: ViewEnvironment.heroNamesItself
                    anchors.verticalCenter: parent.verticalCenter
                    vesk: root.vesk
                    size: 11
                    badge: false
                    showsState: true
                }
                Text {
                    visible: ViewEnvironment.heroNamesItself
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.vesk.title
                    font: Typography.label
                    color: NotchPalette.secondary
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "clipsCaption"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.look.caption
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    maximumLineCount: 1
                }
            }
            Loader {
                active: Clips.showsFilterField(root.isOpen, root.look.count, root.filter)
                visible: active
                width: root.width
                sourceComponent: ClipFilter {
                    vesk: root.vesk
                    look: root.look
                }
            }
            Rectangle {
                visible: root.look.shown.length > 0
                width: root.width
                height: visible ? rows.implicitHeight + 4 : 0
                radius: 8
                color: NotchPalette.fill
                Column {
                    id: rows
                    y: 2
                    width: parent.width
                    Repeater {
                        model: root.look.shown
                        delegate: ClipRow {
                            required property var modelData
                            required property int index
                            width: rows.width
                            vesk: root.vesk
                            clip: modelData
                            pastes: root.look.pastes
                            isSelected: ViewEnvironment.entrySelection === index
                        }
                    }
                }
            }
            Text {
                objectName: "clipsNoMatch"
                visible: root.look.shown.length === 0
                topPadding: 4
                bottomPadding: 4
                width: root.width
                text: root.look.noMatch
                font: Typography.body
                color: NotchPalette.secondary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            ActionBar {
                visible: root.look.heroActions.length > 0
                width: root.width
                vesk: root.vesk
                actions: root.look.heroActions
                shortcuts: true
            }
        }
    }
}
