import QtQuick
import Nimbril

// A list card's glance beside the closed notch: its glance value, up to three state dots and,
// on a stale or offline card, the state's mark.
Row {
    id: root

    required property vesk vesk

    readonly property listTrailingLook look: ListViews.trailing(vesk, ListViews.glanceDots())

    spacing: 2

    ValueText {
        objectName: "glanceValue"
        anchors.verticalCenter: parent.verticalCenter
        value: root.look.value
        density: ValueTexts.Compact
        font: Typography.compactValue
        color: root.look.valueColor
    }

    ListStateDots {
        objectName: "glanceDots"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        size: 6
        dots: root.look.dots
    }

    StateMark {
        objectName: "glanceMark"
        visible: root.look.showsMark && symbol !== ""
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.look.state
        size: 11
    }
}
