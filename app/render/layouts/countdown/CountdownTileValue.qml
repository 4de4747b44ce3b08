import QtQuick
import Nimbril

// A countdown's value in a tile: a timer's digits (with the pause symbol after a paused run),
// else the time left, which stops at "Now" or "Ended". The tile gives font and colour.
Row {
    id: root

    required property vesk vesk
    property font font: Typography.tileValue
    property color color: NotchPalette.primary
    readonly property countdownLook look: Countdowns.look(vesk)

    objectName: "countdownTileValue"
    spacing: 6

    Loader {
        active: root.look.timer
        visible: active
        sourceComponent: TimerClockText {
            target: root.look.target
            pausedRemaining: root.look.pausedRemaining
            font: root.font
            color: root.look.pausedRemaining !== undefined ? NotchPalette.secondary : root.color
        }
    }
    PausedGlyph {
        visible: root.look.timer && root.look.frozen === false
        anchors.verticalCenter: parent.verticalCenter
        size: 12
    }
    Loader {
        active: !root.look.timer
        visible: active
        sourceComponent: CountdownRemainingText {
            target: root.look.target
            compact: true
            freezesAtTarget: true
            ending: root.look.endsAtTarget
            font: root.font
            color: root.color
        }
    }
}
