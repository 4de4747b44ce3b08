import QtQuick
import Nimbril

// A session beside the closed notch: its elapsed time at the minute, the pause glyph of a
// stopped stopwatch, and the state's mark when the card is dimmed.
Row {
    id: root

    required property vesk vesk
    readonly property sessionLook look: SessionViews.look(vesk)
    readonly property color foreground: look.glanceColor

    objectName: "sessionGlance"
    spacing: 2

    SessionElapsedText {
        anchors.verticalCenter: parent.verticalCenter
        vesk: root.vesk
        cadence: SessionViews.Minute
        style: SessionViews.Compact
        font: Typography.compactValue
        color: root.foreground
        maximumLineCount: 1
    }

    Loader {
        active: root.look.paused
        visible: active
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: PausedGlyph { size: 9 }
    }

    StateMark {
        visible: root.look.dimmed && symbol !== ""
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.look.state
        size: 11
    }
}
