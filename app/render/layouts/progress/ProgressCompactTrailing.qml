import QtQuick
import Nimbril

// A progress card beside the closed notch: its pipeline as a strip of small glyphs, else a
// small ring with the percent or the step count, and the state's mark when the card is dimmed.
Item {
    id: root

    required property vesk vesk
    readonly property progressLook look: ProgressViews.look(vesk)

    objectName: "progressGlance"
    implicitWidth: look.hasPipeline ? strip.implicitWidth : row.implicitWidth
    implicitHeight: look.hasPipeline ? strip.implicitHeight : row.implicitHeight

    PipelineStrip {
        id: strip
        visible: root.look.hasPipeline
        anchors.verticalCenter: parent.verticalCenter
        stages: root.look.stages
        glyph: 7
        link: 4
        dimmed: root.look.dimmed
        hidden: root.look.hidden
    }

    Row {
        id: row
        visible: !root.look.hasPipeline
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        ProgressRing {
            objectName: "progressGlanceRing"
            anchors.verticalCenter: parent.verticalCenter
            width: 13
            height: 13
            lineWidth: 2.5
            fraction: root.look.fraction
            opacity: root.look.dimmed ? 0.4 : 1
        }

        Text {
            objectName: "progressGlanceValue"
            visible: root.look.trailing !== undefined
            anchors.verticalCenter: parent.verticalCenter
            text: visible ? root.look.trailing : ""
            textFormat: Text.PlainText
            font: Typography.compactValue
            color: root.look.dimmed ? NotchPalette.tertiary : NotchPalette.primary
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(Typography.compactValue.pixelSize * 0.8)
        }

        StateMark {
            visible: root.look.dimmed && symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            veskState: root.look.state
            size: 11
        }
    }
}
