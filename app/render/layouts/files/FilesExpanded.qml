import QtQuick
import Nimbril

// The file shelf as a panel row (style 0): title, subtitle and a fanned stack of its files;
// or as the hero of its detail page (style 1): the summary, "Drag all", up to forty file rows
// with a line for the rest, and the buttons.
Item {
    id: root

    required property vesk vesk
    property int style: 0
    readonly property filesLook look: Files.look(vesk)

    objectName: "filesExpanded"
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
            Accessible.name: root.vesk.title + ", " + root.look.summary
            content: RowTitleDetail {
                title: root.vesk.title
                detail: ViewEnvironment.listDensity === "compact" ? undefined : root.look.detail
                detailColor: NotchPalette.secondary
            }
            trailing: FileStack {
                vesk: root.vesk
                look: root.look
            }
        }
    }

    Component {
        id: hero
        Column {
            spacing: 8
            Item {
                width: root.width
                height: Math.max(header.implicitHeight, handle.visible ? handle.height : 0)
                Row {
                    id: header
                    anchors.verticalCenter: parent.verticalCenter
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
                        objectName: "filesSummary"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.look.summary
                        font: Typography.caption
                        color: NotchPalette.tertiary
                        maximumLineCount: 1
                    }
                }
                DragAllHandle {
                    id: handle
                    visible: root.look.count >= 2
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    vesk: root.vesk
                    look: root.look
                }
            }
            Rectangle {
                width: root.width
                height: rows.implicitHeight + 4
                radius: 8
                color: NotchPalette.fill
                Column {
                    id: rows
                    y: 2
                    width: parent.width
                    Repeater {
                        model: root.look.heroRows
                        delegate: HeldFileRow {
                            required property var modelData
                            required property int index
                            width: rows.width
                            vesk: root.vesk
                            file: modelData
                            hasAirDrop: root.look.hasAirDrop
                            isSelected: ViewEnvironment.entrySelection === index
                        }
                    }
                    Text {
                        objectName: "filesOverflow"
                        visible: root.look.overflow !== ""
                        x: 8
                        width: rows.width - 16
                        // From the font, not from its own laid-out height, which follows the height.
                        height: visible ? Math.max(30, overflowMetrics.height) : 0
                        verticalAlignment: Text.AlignVCenter
                        text: root.look.overflow
                        font: Typography.caption
                        color: NotchPalette.tertiary
                        FontMetrics {
                            id: overflowMetrics
                            font: Typography.caption
                        }
                    }
                }
            }
            ActionBar {
                visible: root.look.actions.length > 0
                width: root.width
                vesk: root.vesk
                actions: root.look.actions
                shortcuts: true
            }
        }
    }
}
