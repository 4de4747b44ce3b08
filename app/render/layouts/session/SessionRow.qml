import QtQuick
import Nimbril

// A session card as a line of the open panel: the shortened title with its agent, the activity
// or question under it, and the running clock at the trailing end, which gives way to the
// buttons while hovered; in attention the buttons sit under the row.
Column {
    id: root

    required property vesk vesk
    readonly property sessionLook look: SessionViews.look(vesk)
    readonly property bool showsActions: RowRules.tradesValueForActions(vesk, ViewEnvironment.rowIsHovering)
    readonly property var actions: ActionBars.allActions(vesk)
    readonly property bool attention: look.state === VeskState.Attention

    objectName: "sessionRow"
    spacing: 4

    RowAnatomy {
        width: root.width
        vesk: root.vesk
        iconSize: 16
        content: Column {
            spacing: 2
            Row {
                spacing: 2
                Text {
                    objectName: "sessionRowTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.look.rowTitle
                    textFormat: Text.PlainText
                    font: Typography.title
                    color: NotchPalette.primary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    visible: root.look.agent !== undefined
                    anchors.verticalCenter: parent.verticalCenter
                    text: visible ? root.look.agent : ""
                    textFormat: Text.PlainText
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    maximumLineCount: 1
                }
            }
            RelativeTimeText {
                visible: root.look.dimmed
                date: root.vesk.receivedAt
                prefix: qsTr("Updated ")
                font: Typography.body
                color: NotchPalette.tertiary
            }
            SessionActivityText {
                visible: !root.look.dimmed && root.look.subtitle !== undefined
                width: parent.width
                text: visible ? root.look.subtitle : ""
                font: Typography.body
                fontSize: 12
                color: NotchPalette.secondary
                maxLines: root.attention ? 2 : 1
            }
        }
        trailing: root.showsActions ? buttons : clock
    }

    Component {
        id: clock
        Row {
            spacing: 4
            readonly property color tint: root.look.dimmed || root.look.paused ? NotchPalette.secondary
                                                                              : NotchPalette.primary
            Loader {
                active: root.look.paused
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: PausedGlyph { size: 10 }
            }
            SessionElapsedText {
                objectName: "sessionRowClock"
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                cadence: SessionViews.Second
                style: SessionViews.Compact
                font: Typography.rowValue
                color: parent.tint
            }
        }
    }

    Component {
        id: buttons
        ActionBar {
            implicitWidth: 180
            vesk: root.vesk
            actions: root.actions
            shortcuts: true
        }
    }

    Loader {
        active: root.attention && root.actions.length > 0
        visible: active
        x: 32
        width: root.width - 32
        sourceComponent: ActionBar {
            vesk: root.vesk
            actions: root.actions
            shortcuts: true
        }
    }
}
