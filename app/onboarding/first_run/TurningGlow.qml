import QtQuick
import Nimbril

// The onboarding's glow around the notch, turning once every nine seconds; under Reduce Motion
// and in a static render its colours stand still. Takes no pointer and is not read out.
NotchGlow {
    id: glow
    objectName: "notchGlow"
    width: outlineWidth + 240
    height: outlineHeight + 120
    Accessible.ignored: true

    readonly property bool turns: visible && !ViewEnvironment.motion.isStatic && !ViewEnvironment.motion.isReduced

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: glow.turnDuration
        loops: Animation.Infinite
        running: glow.turns
    }
}
