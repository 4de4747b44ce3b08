import QtQuick
import Nimbril

// A progress card as a line of the open panel: title and description, the ring or pipeline at
// the trailing end, which gives way to the buttons while hovered; in attention the buttons sit
// under the row instead.
Column {
    id: root

    required property vesk vesk
    readonly property progressLook look: ProgressViews.look(vesk)
    readonly property bool crowded: ViewEnvironment.listDensity === "compact"
    readonly property bool showsActions: RowRules.tradesValueForActions(vesk, ViewEnvironment.rowIsHovering)
    readonly property var actions: ActionBars.allActions(vesk)

    objectName: "progressRow"
    spacing: 4

    RowAnatomy {
        width: root.width
        vesk: root.vesk
        iconSize: 16
        content: RowTitleDetail {
            title: root.vesk.title
            detail: root.crowded && !root.look.keepsDetailWhenCrowded ? undefined : root.look.description
            detailColor: NotchPalette.secondary
            detailLineLimit: root.look.state === VeskState.Attention ? 2 : 1
            updatedAt: root.look.dimmed ? root.vesk.receivedAt : undefined
        }
        trailing: root.showsActions ? buttons : ring
    }

    Component {
        id: ring
        ProgressRowTrailing {
            vesk: root.vesk
            tone: Tone.Neutral
            foreground: root.look.dimmed ? NotchPalette.secondary : NotchPalette.primary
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
        active: root.look.state === VeskState.Attention && root.actions.length > 0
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
