import QtQuick
import Nimbril

// The time since a start, "4m 10s", changing every second from the start on. The caller adds
// the word after it, and gives font and colour.
Text {
    id: root

    required property real startedAt

    objectName: "elapsedDurationText"
    text: ProgressViews.elapsed(startedAt, timeline.now)
    textFormat: Text.PlainText

    PeriodicTimeline {
        id: timeline
        start: root.startedAt
        interval: 1
        live: !ViewEnvironment.isStaticRender
    }
}
