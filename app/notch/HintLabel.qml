import QtQuick
import Nimbril

// A hint's caption: its text and, below it, a detail, centred on the black stage with a hairline
// edge. Lines wrap at 420 points; the label takes its natural size.
Rectangle {
    id: root

    required property string text
    property string detail: ""
    readonly property real lineWidth: 420
    // What assistive technologies speak when the hint is announced.
    property string announcement: detail.length > 0 ? text + ". " + detail : text

    implicitWidth: Math.ceil(column.implicitWidth) + 24
    implicitHeight: Math.ceil(column.implicitHeight) + 14
    radius: detail.length > 0 ? 14 : 16
    color: NotchPalette.stage
    border.color: NotchPalette.hairline
    border.width: 1
    antialiasing: true
    Accessible.role: Accessible.AlertMessage
    Accessible.name: announcement

    Column {
        id: column
        x: 12
        y: 7
        spacing: 2

        Text {
            objectName: "hintText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.lineWidth)
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Typography.label
            color: NotchPalette.primary
        }

        Text {
            objectName: "hintDetail"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.detail.length > 0
            width: Math.min(implicitWidth, root.lineWidth)
            text: root.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Typography.caption
            color: NotchPalette.secondary
        }
    }
}
