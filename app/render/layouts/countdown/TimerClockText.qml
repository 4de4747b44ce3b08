import QtQuick
import Nimbril

// A timer's digits: fixed at the time a paused or resting timer holds, else ticking on each
// whole second left to the target and still from the target on. The caller gives font and
// colour.
Text {
    id: root

    required property real target
    // Seconds held by a timer that is not running; undefined while it runs.
    property var pausedRemaining
    readonly property bool runs: pausedRemaining === undefined || pausedRemaining === null

    // Read here: an environment value reaches items, not the timeline object.
    readonly property bool live: !ViewEnvironment.isStaticRender

    objectName: "timerClockText"
    text: runs ? Countdowns.clockText(target - timeline.now) : Countdowns.clockText(pausedRemaining)
    textFormat: Text.PlainText
    maximumLineCount: 1

    CadenceTimeline {
        id: timeline
        cadence: CadenceTimeline.Timer
        target: root.target
        live: root.runs && root.live
    }
}
