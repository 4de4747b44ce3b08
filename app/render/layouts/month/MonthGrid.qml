import QtQuick
import Nimbril

// One month as seven columns: the weekday letters over a row of day cells per week. `next`
// draws the month after the card's. Pressing a day reports its key.
Column {
    id: root

    required property vesk vesk
    property bool next: false
    required property size cellSize

    signal picked(string key)

    readonly property var weeks: MonthViews.grid(vesk, next)
    readonly property var ambientTint: ViewEnvironment.iconTint
    readonly property color tint: ambientTint !== undefined && ambientTint !== null ? ambientTint : NotchPalette.accent

    Row {
        Repeater {
            model: MonthViews.weekdays(root.vesk)
            Text {
                required property string modelData
                width: root.cellSize.width
                height: 14
                text: modelData
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Typography.micro
                color: NotchPalette.tertiary
            }
        }
    }
    Repeater {
        model: root.weeks
        Row {
            objectName: "monthWeek"
            required property var modelData
            Repeater {
                model: parent.modelData
                DayCell {
                    required property var modelData
                    objectName: "day-" + modelData.key
                    day: modelData
                    tint: root.tint
                    cellSize: root.cellSize
                    onPicked: root.picked(modelData.key)
                }
            }
        }
    }
}
