import QtQuick
import Nimbril

// The thin line under a timer: the share of it that has passed, never indeterminate, moving
// with the timer's seconds only while it runs and knows its start; faded when the card is
// dimmed or the timer is not running.
ProgressBar {
    id: root

    required property real target
    property var startedAt
    property var pausedRemaining
    property bool dimmed: false
    readonly property bool ticks: (pausedRemaining === undefined || pausedRemaining === null)
                                  && startedAt !== undefined && startedAt !== null

    // Read here: an environment value reaches items, not the timeline object.
    readonly property bool live: !ViewEnvironment.isStaticRender

    objectName: "timerLine"
    implicitHeight: 3
    tone: Tone.Neutral
    fraction: Countdowns.lineFraction(target, startedAt, pausedRemaining, timeline.now)
    opacity: Countdowns.lineOpacity(pausedRemaining, dimmed)

    CadenceTimeline {
        id: timeline
        cadence: CadenceTimeline.Timer
        target: root.target
        live: root.ticks && root.live
    }
}
