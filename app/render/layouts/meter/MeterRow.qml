import QtQuick
import Nimbril

// A meter card as a panel row: title and subtitle over the summary of its meters, the first
// meter's percent and ring at the trailing end. While the pointer rests on the row of a card
// with actions, they take the ring's place; a card that needs attention shows them below.
Column {
    id: root

    required property vesk vesk

    readonly property bool loud: MeterViews.isLoud(vesk)
    readonly property meterGlance glance: MeterViews.glance(vesk)
    readonly property var actions: MeterViews.actions(vesk)
    readonly property bool offersActions: !vesk.needsAttention && ViewEnvironment.rowIsHovering && actions.length > 0

    spacing: 4

    RowAnatomy {
        objectName: "meterRow"
        width: root.width
        vesk: root.vesk
        iconSize: 16
        content: RowTitleDetail {
            title: root.vesk.title
            secondary: root.loud ? undefined : root.vesk.subtitle
            detail: root.loud ? root.vesk.subtitle : MeterViews.summary(root.vesk)
            detailColor: NotchPalette.secondary
            detailLineLimit: root.loud ? 2 : 1
            updatedAt: root.glance.dimmed ? root.vesk.receivedAt : undefined
        }
        trailing: root.offersActions ? hoverBar : root.glance.hasMeter ? meterGlance : null
    }

    ActionBar {
        objectName: "meterAttentionBar"
        visible: root.vesk.needsAttention && root.actions.length > 0
        x: 32
        width: root.width - 32
        vesk: root.vesk
        actions: visible ? root.actions : []
        shortcuts: true
    }

    Component {
        id: meterGlance
        MeterGlance {
            vesk: root.vesk
        }
    }
    Component {
        id: hoverBar
        ActionBar {
            vesk: root.vesk
            actions: root.actions
            shortcuts: true
        }
    }
}
