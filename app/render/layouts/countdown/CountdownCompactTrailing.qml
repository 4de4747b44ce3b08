import QtQuick
import Nimbril

// A countdown's glance: the timer's digits (with the pause symbol after a paused run) or the
// time left, which stops at "Now" or "Ended"; the state mark of a dimmed card after it.
Row {
    id: root

    required property vesk vesk
    property int style: 0
    readonly property countdownLook look: Countdowns.look(vesk)
    readonly property color foreground: look.dimmed ? NotchPalette.tertiary
                                      : look.pausedRemaining === undefined ? NotchPalette.primary
                                      : NotchPalette.secondary

    objectName: "countdownCompact"
    spacing: 2

    Loader {
        active: root.look.timer
        visible: active
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: TimerClockText {
            target: root.look.target
            pausedRemaining: root.look.pausedRemaining
            font: Typography.compactValue
            color: root.foreground
        }
    }
    PausedGlyph {
        visible: root.look.timer && root.look.frozen === false
        anchors.verticalCenter: parent.verticalCenter
        size: 9
    }
    Loader {
        active: !root.look.timer && !root.look.closed
        visible: active
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: CountdownRemainingText {
            target: root.look.target
            compact: true
            freezesAtTarget: true
            ending: root.look.endsAtTarget
            font: Typography.compactValue
            color: root.foreground
        }
    }
    StateMark {
        visible: root.look.dimmed
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.vesk.state
        size: 11
    }
}
