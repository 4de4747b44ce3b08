import QtQuick
import Nimbril

// The hero's live line: the position, a thin bar and the time left, computed afresh from the
// card's content every second; in a static render it shows the moment of drawing.
Row {
    id: root

    required property vesk vesk

    readonly property mediaScrubber line: MediaViews.scrubber(vesk, timeline.now)
    // Read on the item: the timeline is no item and sees no environment of its own.
    readonly property bool ticks: !ViewEnvironment.isStaticRender

    spacing: 8

    PeriodicTimeline {
        id: timeline
        start: MediaViews.scrubberStart(root.vesk)
        interval: 1
        live: root.ticks
    }

    Text {
        id: elapsed
        objectName: "scrubberElapsed"
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.elapsed
        font: Typography.caption
        color: NotchPalette.tertiary
    }
    ProgressBar {
        objectName: "scrubberBar"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - elapsed.width - remaining.width - 2 * root.spacing)
        height: 3
        fraction: root.line.fraction
        tone: Tone.Neutral
    }
    Text {
        id: remaining
        objectName: "scrubberRemaining"
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.remaining
        font: Typography.caption
        color: NotchPalette.tertiary
    }
}
