import QtQuick
import Nimbril

// The ring beside a countdown's hero: how much of the wait has passed, warning in the last
// minute, indeterminate when the start is not known. It moves on the countdown's cadence.
Item {
    id: root

    required property real target
    property var startedAt
    property int tone: Tone.Neutral
    property bool dimmed: false
    readonly property bool live: !ViewEnvironment.isStaticRender

    objectName: "countdownRing"
    implicitWidth: 44
    implicitHeight: 44
    opacity: dimmed ? 0.36 : 1

    ProgressRing {
        objectName: "countdownRingProgress"
        anchors.fill: parent
        lineWidth: 3.5
        fraction: Countdowns.ringFraction(root.target, root.startedAt, timeline.now)
        tone: Countdowns.ringTone(root.tone, root.dimmed, root.target, timeline.now)
    }

    CadenceTimeline {
        id: timeline
        cadence: CadenceTimeline.Countdown
        target: root.target
        live: root.live
    }
}
