import QtQuick
import Nimbril

// One day of the month grid: its number on today's tinted circle, the selection's or the
// pointer's faint one, and a dot under it when the day has events. A press picks the day.
Item {
    id: root

    // An entry of MonthViews.grid.
    required property monthDay day
    required property color tint
    required property size cellSize

    signal picked

    readonly property bool isHovering: hit.containsMouse

    width: cellSize.width
    height: cellSize.height

    Accessible.role: Accessible.Button
    Accessible.name: day.spoken
    Accessible.selected: day.isSelected
    Accessible.onPressAction: root.picked()

    Column {
        anchors.centerIn: parent
        spacing: 1

        Item {
            width: root.cellSize.height - 4
            height: root.cellSize.height - 6

            Rectangle {
                objectName: "dayCircle"
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height)
                height: width
                radius: width / 2
                color: root.day.isToday ? root.tint : root.day.isSelected ? NotchPalette.fillStrong
                                                                             : root.isHovering ? NotchPalette.fill
                                                                                               : "transparent"
            }
            Text {
                objectName: "dayNumber"
                anchors.centerIn: parent
                text: root.day.number
                textFormat: Text.PlainText
                font: root.day.isToday ? Typography.micro : Typography.caption
                color: root.day.isToday ? "white" : root.day.inMonth ? NotchPalette.primary : NotchPalette.tertiary
                opacity: !root.day.isToday && !root.day.inMonth ? 0.6 : 1
            }
        }
        Rectangle {
            objectName: "dayDot"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 3
            height: 3
            radius: 1.5
            color: !root.day.hasEvents ? "transparent" : root.day.inMonth ? NotchPalette.secondary
                                                                          : NotchPalette.tertiary
            opacity: root.day.hasEvents && !root.day.inMonth ? 0.5 : 1
        }
    }

    MouseArea {
        id: hit
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.picked()
    }
}
