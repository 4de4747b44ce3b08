import QtQuick
import Nimbril

// The time a session has run: a short duration or a clock, changing each whole minute (or
// second) since the start, frozen once the session has ended. Font and colour come from the
// caller; a static render shows the moment of drawing.
Text {
    id: root

    required property vesk vesk
    property int cadence: SessionViews.Minute
    property int style: SessionViews.Compact
    readonly property sessionLook look: SessionViews.look(vesk)

    objectName: "sessionElapsed"
    text: SessionViews.elapsed(vesk, cadence, style, timeline.now)
    textFormat: Text.PlainText

    PeriodicTimeline {
        id: timeline
        start: root.look.startedAt
        interval: SessionViews.interval(root.vesk, root.cadence)
        live: !ViewEnvironment.isStaticRender && !root.look.ended
    }
}
