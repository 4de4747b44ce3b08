import QtQuick
import Nimbril

// A drop's run under way: "<action> · a.png", the bar (open-ended before a fraction), the
// tool's status ("Starting…" before a report) with the percentage, and Cancel.
Column {
    id: root

    required property QtObject presenter

    objectName: "dropProgress"
    spacing: 8

    Text {
        objectName: "dropRunningTitle"
        width: root.width
        text: root.presenter.runningTitle
        font: Typography.label
        color: NotchPalette.primary
        elide: Text.ElideMiddle
        textFormat: Text.PlainText
    }
    ProgressBar {
        objectName: "dropProgressBar"
        width: root.width
        height: 4
        fraction: root.presenter.fraction
    }
    Item {
        width: root.width
        height: Math.max(status.implicitHeight, cancel.implicitHeight)
        Text {
            id: status
            objectName: "dropStatus"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - percent.width - cancel.width - 16
            text: root.presenter.status
            font: Typography.caption
            color: NotchPalette.secondary
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            id: percent
            objectName: "dropPercent"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: cancel.left
            anchors.rightMargin: 8
            text: root.presenter.percent
            font: Typography.caption
            color: NotchPalette.secondary
            textFormat: Text.PlainText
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
}
