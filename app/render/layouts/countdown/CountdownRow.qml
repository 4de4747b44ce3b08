import QtQuick
import Nimbril

// A countdown's panel row: title and subtitle, and at the trailing edge the time left or the
// timer's digits, which a hovered row trades for its buttons. A card that needs attention
// keeps its buttons under the row instead.
Column {
    id: root

    required property vesk vesk
    required property countdownLook look
    readonly property bool attention: vesk.state === VeskState.Attention
    readonly property bool showsActionsInTrailing: !attention && ViewEnvironment.rowIsHovering
                                                   && look.actions.length > 0
    readonly property bool comfortable: ViewEnvironment.listDensity !== "compact"

    objectName: "countdownRow"
    spacing: 4

    RowAnatomy {
        width: root.width
        vesk: root.vesk
        iconSize: 16
        content: RowTitleDetail {
            title: root.vesk.title
            detail: root.comfortable || root.look.keepsDetail ? root.look.detail : undefined
            detailColor: NotchPalette.tertiary
            detailLineLimit: root.attention ? 2 : 1
            updatedAt: root.look.dimmed ? root.vesk.receivedAt : undefined
        }
        trailing: root.showsActionsInTrailing ? actions : root.look.timer ? timer : root.look.closed ? null : remaining
    }

    Item {
        visible: root.attention && root.look.actions.length > 0
        width: root.width
        height: visible ? below.implicitHeight : 0
        ActionBar {
            id: below
            objectName: "countdownActionsBelow"
            x: 32
            width: parent.width - 32
            vesk: root.vesk
            actions: root.look.actions
            shortcuts: true
        }
    }

    Component {
        id: actions
        ActionBar {
            objectName: "countdownActionsTrailing"
            vesk: root.vesk
            actions: root.look.actions
            shortcuts: true
        }
    }
    Component {
        id: remaining
        CountdownRemainingText {
            target: root.look.target
            ending: root.look.endsAtTarget
            font: Typography.rowValue
            color: root.look.dimmed ? NotchPalette.secondary : NotchPalette.primary
        }
    }
    Component {
        id: timer
        Row {
            spacing: 4
            PausedGlyph {
                visible: root.look.frozen === false
                anchors.verticalCenter: parent.verticalCenter
                size: 10
            }
            TimerClockText {
                target: root.look.target
                pausedRemaining: root.look.pausedRemaining
                font: Typography.rowValue
                color: root.look.dimmed || root.look.pausedRemaining !== undefined ? NotchPalette.secondary
                                                                                    : NotchPalette.primary
            }
        }
    }
}
