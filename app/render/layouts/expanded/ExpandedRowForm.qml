import QtQuick
import Nimbril

// The panel row of a list, stat or score card: the icon, title and detail, the layout's glance
// at the trailing end (the card's buttons there while the pointer rests on the row), and an
// attention card's own buttons under it, set in under the text. `look` is the layout's
// expanded look: detail, detailLineLimit, updatedAt, showsActionsInTrailing, attentionActions.
Column {
    id: root

    required property vesk vesk
    required property var look
    // The buttons the trailing place shows on hover.
    property var buttons: []
    property Component trailing

    readonly property motionCurve swapCurve: ViewEnvironment.motion.row

    spacing: 4

    RowAnatomy {
        objectName: "expandedRow"
        width: root.width
        vesk: root.vesk
        iconSize: 16
        content: RowTitleDetail {
            title: root.vesk.title
            detail: root.look.detail
            detailColor: NotchPalette.secondary
            detailLineLimit: root.look.detailLineLimit
            updatedAt: root.look.updatedAt
        }
        trailing: root.look.showsActionsInTrailing ? buttonsView : root.trailing
    }

    Loader {
        objectName: "attentionBar"
        active: root.look.attentionActions.length > 0
        visible: active
        x: ExpandedRows.attentionBarInset
        width: root.width - x
        sourceComponent: ActionBar {
            vesk: root.vesk
            actions: root.look.attentionActions
            shortcuts: true
        }
    }

    Component {
        id: buttonsView
        TrailingActionBar {
            objectName: "trailingButtons"
            vesk: root.vesk
            actions: root.buttons
            shortcuts: true
            opacity: 0
            Component.onCompleted: opacity = 1
            Behavior on opacity { NumberAnimation { duration: root.swapCurve.duration; easing: root.swapCurve.easing } }
        }
    }
}
