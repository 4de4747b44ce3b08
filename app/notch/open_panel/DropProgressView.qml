import QtQuick
import Nimbril

// A drop's run under way, as one row: the action's symbol in a rounded square, then the title
// line ("<action> · a.png" with the percentage at its end), the bar (open-ended before a
// fraction) and the tool's status ("Starting…" before a report), and Cancel at the row's end.
Item {
    id: root

    required property QtObject presenter

    objectName: "dropProgress"
    implicitHeight: Math.max(iconSquare.visible ? iconSquare.height : 0, column.implicitHeight, cancel.implicitHeight) + 8

    Rectangle {
        id: iconSquare
        objectName: "dropRunningIcon"
        visible: root.presenter.runningIcon !== ""
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 10
        color: NotchPalette.fill
        SymbolImage {
            anchors.centerIn: parent
            symbol: root.presenter.runningIcon
            size: 16
            color: NotchPalette.primary
        }
    }

    Column {
        id: column
        x: iconSquare.visible ? iconSquare.width + 12 : 0
        width: cancel.x - 12 - x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Item {
            width: column.width
            height: title.implicitHeight
            Text {
                id: title
                objectName: "dropRunningTitle"
                width: Math.max(0, parent.width - (percent.text !== "" ? percent.width + 6 : 0))
                text: root.presenter.runningTitle
                font: Typography.title
                color: NotchPalette.primary
                elide: Text.ElideMiddle
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            RollingText {
                id: percent
                objectName: "dropPercent"
                anchors.right: parent.right
                anchors.baseline: title.baseline
                text: root.presenter.percent
                font: Typography.caption
                color: NotchPalette.secondary
            }
        }
        ProgressBar {
            objectName: "dropProgressBar"
            width: column.width
            height: 4
            fraction: root.presenter.fraction
        }
        Text {
            objectName: "dropStatus"
            width: column.width
            text: root.presenter.status
            font: Typography.caption
            color: NotchPalette.tertiary
            elide: Text.ElideMiddle
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    ToolButton {
        id: cancel
        objectName: "dropCancel"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        title: "Cancel"
        onPressed: root.presenter.cancel()
    }
}
