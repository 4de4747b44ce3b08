import QtQuick
import Nimbril

// The time left until an estimated end, "about 5m left", turning to "any moment now" when the
// estimate passes. It changes every whole second; a static render shows the moment of
// drawing. Font and colour come from the caller.
Text {
    id: root

    required property real eta

    objectName: "etaText"
    text: ProgressViews.remaining(eta, timeline.now)
    textFormat: Text.PlainText

    PeriodicTimeline {
        id: timeline
        start: 0
        interval: 1
        live: !ViewEnvironment.isStaticRender
    }
}
