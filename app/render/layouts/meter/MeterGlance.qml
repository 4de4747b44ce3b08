import QtQuick
import Nimbril

// The first meter's percent and ring, as the row's trailing glance (a 20-point ring) and the
// ear's (13 points, with the short label of a card with more meters).
Row {
    id: root

    required property vesk vesk
    property bool inEar: false

    readonly property meterGlance glance: MeterViews.glance(vesk)
    readonly property bool dimmed: glance.dimmed

    spacing: 4

    ValueText {
        objectName: "meterGlancePercent"
        visible: root.glance.hasMeter && !root.inEar
        anchors.verticalCenter: parent.verticalCenter
        value: root.glance.value
        density: ValueTexts.Compact
        font: Typography.rowValue
        color: root.dimmed ? NotchPalette.tertiary : NotchPalette.primary
    }
    ProgressRing {
        objectName: "meterRing"
        visible: root.glance.hasMeter
        anchors.verticalCenter: parent.verticalCenter
        width: root.inEar ? 13 : 20
        height: width
        lineWidth: 2.5
        fraction: root.glance.fraction
        tone: root.glance.tone
        opacity: root.dimmed ? 0.4 : 1
    }
    ValueText {
        objectName: "meterEarPercent"
        visible: root.glance.hasMeter && root.inEar
        anchors.verticalCenter: parent.verticalCenter
        value: root.glance.value
        density: ValueTexts.Compact
        font: Typography.compactValue
        color: root.dimmed ? NotchPalette.tertiary : NotchPalette.primary
    }
    Text {
        objectName: "meterShortLabel"
        visible: root.inEar && root.glance.hasMeter && root.glance.shortLabel !== ""
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: -1
        text: visible ? root.glance.shortLabel : ""
        textFormat: Text.PlainText
        font: Typography.micro
        color: NotchPalette.tertiary
    }
    StateMark {
        visible: root.inEar && root.dimmed
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.vesk.state
        size: 11
    }
}
