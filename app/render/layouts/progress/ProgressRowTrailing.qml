import QtQuick
import Nimbril

// The trailing part of a progress row: the pipeline strip, else the percent or step count
// before a 20-point ring.
Item {
    id: root

    required property vesk vesk
    property int tone: Tone.Neutral
    property color foreground: NotchPalette.primary
    readonly property progressLook look: ProgressViews.look(vesk)

    objectName: "progressRowTrailing"
    implicitWidth: look.hasPipeline ? strip.implicitWidth : row.implicitWidth
    implicitHeight: look.hasPipeline ? strip.implicitHeight : row.implicitHeight

    PipelineStrip {
        id: strip
        visible: root.look.hasPipeline
        anchors.verticalCenter: parent.verticalCenter
        stages: root.look.stages
        glyph: 11
        link: 7
        dimmed: root.look.dimmed
        hidden: root.look.hidden
    }

    Row {
        id: row
        visible: !root.look.hasPipeline
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "progressRowValue"
            visible: root.look.trailing !== undefined
            anchors.verticalCenter: parent.verticalCenter
            text: visible ? root.look.trailing : ""
            textFormat: Text.PlainText
            font: Typography.rowValue
            color: root.foreground
            maximumLineCount: 1
        }

        ProgressRing {
            objectName: "progressRowRing"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            lineWidth: 2.5
            tone: root.tone
            fraction: root.look.fraction
            opacity: root.look.dimmed ? 0.4 : 1
        }
    }
}
