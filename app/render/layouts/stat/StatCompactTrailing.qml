import QtQuick
import Nimbril

// A stat card's glance beside the closed notch: its value, the trend arrow when the value
// changed against its reference, and the state's mark on a stale or offline card.
Row {
    id: root

    required property vesk vesk

    readonly property statTrailingLook look: StatViews.trailing(vesk, false)

    spacing: 2

    ValueText {
        objectName: "glanceValue"
        anchors.verticalCenter: parent.verticalCenter
        value: root.look.value
        density: ValueTexts.Compact
        font: Typography.compactValue
        color: root.look.valueColor
    }

    TrendArrow {
        objectName: "glanceArrow"
        visible: root.look.showsArrow
        anchors.verticalCenter: parent.verticalCenter
        trend: root.look.trend
        upIsGood: root.look.upIsGood
        size: 9
    }

    StateMark {
        objectName: "glanceMark"
        visible: root.look.showsMark && symbol !== ""
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.look.state
        size: 11
    }
}
