import QtQuick
import Nimbril

// How long ago `date` was: "just now", else "5m ago", after `prefix` ("Updated "). It changes
// on its own at `date` and every minute after it; in a static render it shows the moment of
// drawing and starts nothing. The caller gives font and colour.
Text {
    id: root

    required property real date
    property string prefix
    readonly property bool ticks: !ViewEnvironment.isStaticRender

    text: RelativeTime.text(prefix, date, timeline.now)
    textFormat: Text.PlainText

    PeriodicTimeline {
        id: timeline
        start: root.date
        interval: RelativeTime.interval
        live: root.ticks
    }
}
