import QtQuick
import Nimbril

// A list card's glance at the end of its panel row or card header: the glance value and up to
// four state dots.
Row {
    id: root

    required property vesk vesk

    readonly property listTrailingLook look: ListViews.trailing(vesk, ListViews.rowTrailingDots())

    spacing: 4

    ValueText {
        objectName: "trailingValue"
        anchors.verticalCenter: parent.verticalCenter
        value: root.look.value
        density: ValueTexts.Compact
        font: Typography.rowValue
        color: root.look.valueColor
    }

    ListStateDots {
        objectName: "trailingDots"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        size: 7
        dots: root.look.dots
    }
}
