import QtQuick
import Nimbril

// The header over a month grid: the month's name and, with `steps`, the buttons that page
// (and "Today" while another month is shown). Each press reports its action id.
Item {
    id: root

    required property vesk vesk
    property bool next: false
    property bool steps: true

    signal step(string id)

    implicitHeight: 18

    Text {
        objectName: "monthTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - buttons.width - 6)
        height: 18
        verticalAlignment: Text.AlignVCenter
        text: MonthViews.monthTitle(root.vesk, root.next)
        textFormat: Text.PlainText
        font: Typography.label
        color: NotchPalette.primary
        elide: Text.ElideRight
    }
    Row {
        id: buttons
        visible: root.steps
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        StepButton {
            objectName: "stepToday"
            visible: MonthViews.showsTodayButton(root.vesk)
            symbol: "smallcircle.filled.circle"
            label: "Today"
            onActivated: root.step("month.today")
        }
        StepButton {
            objectName: "stepPrevious"
            symbol: "chevron.left"
            label: "Previous month"
            onActivated: root.step("month.previous")
        }
        StepButton {
            objectName: "stepNext"
            symbol: "chevron.right"
            label: "Next month"
            onActivated: root.step("month.next")
        }
    }
}
