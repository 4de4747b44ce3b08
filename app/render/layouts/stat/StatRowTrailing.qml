import QtQuick
import Nimbril

// A stat card's value at the end of its panel row, with the trend arrow when it changed.
Row {
    id: root

    required property vesk vesk

    readonly property statTrailingLook look: StatViews.trailing(vesk, true)

    spacing: 2

    ValueText {
        objectName: "trailingValue"
        anchors.verticalCenter: parent.verticalCenter
        value: root.look.value
        density: ValueTexts.Compact
        font: Typography.rowValue
        color: root.look.valueColor
    }

    TrendArrow {
        objectName: "trailingArrow"
        visible: root.look.showsArrow
        anchors.verticalCenter: parent.verticalCenter
        trend: root.look.trend
        upIsGood: root.look.upIsGood
        size: 11
    }
}
