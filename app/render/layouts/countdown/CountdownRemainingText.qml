import QtQuick
import Nimbril

// The phrase of the time left until `target` ("in 5m", "2m left", "Now", "Ended"), changing
// only when the phrase may: on the minute marks, and every second within a minute of the
// target. The caller gives font and colour.
Text {
    id: root

    required property real target
    property bool compact: false
    property bool freezesAtTarget: false
    property bool ending: false
    // Read here: an environment value reaches items, not the timeline object.
    readonly property bool live: !ViewEnvironment.isStaticRender

    objectName: "countdownRemaining"
    text: Countdowns.phrase(target - timeline.now, compact, freezesAtTarget, ending)
    textFormat: Text.PlainText
    maximumLineCount: 1

    CadenceTimeline {
        id: timeline
        cadence: CadenceTimeline.Countdown
        target: root.target
        live: root.live
    }
}
