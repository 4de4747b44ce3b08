import QtQuick
import Nimbril

// What the producer says in place of the agenda: a text, a detail that wraps as far as it
// needs, and the notice's own buttons.
Column {
    id: root

    required property vesk vesk

    readonly property monthNotice notice: MonthViews.notice(vesk)

    spacing: 4

    Text {
        objectName: "noticeText"
        width: root.width
        height: Math.max(18, implicitHeight)
        verticalAlignment: Text.AlignVCenter
        text: root.notice.text
        textFormat: Text.PlainText
        font: Typography.label
        color: NotchPalette.primary
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "noticeDetail"
        visible: root.notice.hasDetail
        width: root.width
        text: visible ? root.notice.detail : ""
        textFormat: Text.PlainText
        font: Typography.caption
        color: NotchPalette.tertiary
        wrapMode: Text.Wrap
    }
    ActionBar {
        id: bar
        visible: root.notice.actions.length > 0
        width: root.width
        vesk: root.vesk
        actions: visible ? root.notice.actions : []
    }
}
