import QtQuick
import Nimbril

// The week that holds today as seven letters over dots: today's in the tint, days with events
// in the secondary colour, others faint. The row it sits in speaks for it.
Row {
    id: root

    required property vesk vesk

    readonly property var ambientTint: ViewEnvironment.iconTint
    readonly property color tint: ambientTint !== undefined && ambientTint !== null ? ambientTint : NotchPalette.accent

    spacing: 3
    Accessible.ignored: true

    Repeater {
        model: MonthViews.thisWeek(root.vesk)
        Column {
            required property var modelData
            width: 10
            spacing: 2
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: parent.modelData.letter
                textFormat: Text.PlainText
                font.family: Typography.caption.family
                font.pixelSize: 8
                font.weight: Font.DemiBold
                color: NotchPalette.tertiary
            }
            Rectangle {
                objectName: "stripDot"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 5
                height: 5
                radius: 2.5
                color: parent.modelData.isToday ? root.tint : parent.modelData.hasEvents ? NotchPalette.secondary
                                                                                          : NotchPalette.fillStrong
            }
        }
    }
}
