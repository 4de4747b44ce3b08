import QtQuick
import Nimbril

// One meter as a line of text over a thin bar: its label, in regular emphasis its caption, and
// its percent at the trailing end; the bar in the meter's own tone, faded on a dimmed card.
Column {
    id: root

    required property meterLine line
    property bool compact: false
    property bool dimmed: false

    spacing: compact ? 3 : 4

    Item {
        width: root.width
        implicitWidth: label.implicitWidth + (caption.visible ? 4 + caption.implicitWidth : 0) + 6
                       + percent.implicitWidth
        implicitHeight: Math.max(label.implicitHeight, percent.implicitHeight)
        height: implicitHeight

        Text {
            id: label
            objectName: "meterLabel"
            width: Math.min(implicitWidth, parent.width - percent.width - 6)
            text: root.line.label
            textFormat: Text.PlainText
            font: root.compact ? Typography.caption : Typography.label
            color: root.compact ? NotchPalette.secondary : NotchPalette.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Text {
            id: caption
            objectName: "meterCaption"
            visible: !root.compact && root.line.caption !== undefined
            x: label.width + 4
            width: Math.max(0, parent.width - x - percent.width - 6)
            anchors.baseline: label.baseline
            text: visible ? root.line.caption : ""
            textFormat: Text.PlainText
            font: Typography.caption
            color: NotchPalette.tertiary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        ValueText {
            id: percent
            objectName: "meterPercent"
            anchors.right: parent.right
            anchors.verticalCenter: label.verticalCenter
            value: root.line.value
            density: ValueTexts.Compact
            font: root.compact ? Typography.caption : Typography.label
            color: root.dimmed ? NotchPalette.tertiary : NotchPalette.primary
        }
    }

    ProgressBar {
        objectName: "meterBar"
        width: root.width
        height: root.compact ? 3 : 4
        fraction: root.line.fraction
        tone: root.line.tone
        opacity: root.dimmed ? 0.4 : 1
    }
}
