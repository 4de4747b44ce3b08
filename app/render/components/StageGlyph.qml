import QtQuick
import Nimbril

// The mark of one pipeline stage's state in a square of `size` points: a ring while it waits
// or is out of date, dashed when empty, with a dot while running, and a coloured disc with
// its symbol (from 10 points up) when it needs attention, stalled, succeeded or failed. A new
// state grows in from half size while the old one shrinks away, both fading (under Reduce
// Motion they only fade). A dimmed pipeline draws it at 0.4 opacity.
Item {
    id: root

    required property int veskState
    property real size: 16
    property bool dimmed: false

    readonly property motionCurve swap: ViewEnvironment.motion.row
    // Under Reduce Motion the swap only fades.
    readonly property real swapScale: ViewEnvironment.motion.isReduced ? 1 : 0.5
    property int previousState: veskState
    property bool shown: false

    implicitWidth: size
    implicitHeight: size
    opacity: dimmed ? 0.4 : 1
    Accessible.ignored: true

    onVeskStateChanged: {
        if (shown && swap.duration > 0 && previousState !== veskState) {
            leaving.veskState = previousState;
            swapping.restart();
        }
        previousState = veskState;
    }
    Component.onCompleted: shown = true

    component Face: Item {
        id: face
        property int veskState
        readonly property stageSymbol mark: Pipeline.glyphSymbol(veskState, root.size)

        width: root.size
        height: root.size

        StageGlyphCanvas {
            anchors.fill: parent
            veskState: face.veskState
        }
        SymbolImage {
            anchors.fill: parent
            visible: face.mark.symbol !== ""
            symbol: face.mark.symbol
            size: face.mark.size
            color: NotchPalette.stage
        }
    }

    Face {
        id: leaving
        objectName: "stageGlyphLeaving"
        opacity: 0
    }

    Face {
        id: current
        objectName: "stageGlyphFace"
        veskState: root.veskState
    }

    ParallelAnimation {
        id: swapping

        NumberAnimation {
            target: current
            property: "opacity"
            from: 0
            to: 1
            duration: root.swap.duration
            easing: root.swap.easing
        }
        NumberAnimation {
            target: current
            property: "scale"
            from: root.swapScale
            to: 1
            duration: root.swap.duration
            easing: root.swap.easing
        }
        NumberAnimation {
            target: leaving
            property: "opacity"
            from: 1
            to: 0
            duration: root.swap.duration
            easing: root.swap.easing
        }
        NumberAnimation {
            target: leaving
            property: "scale"
            from: 1
            to: root.swapScale
            duration: root.swap.duration
            easing: root.swap.easing
        }
    }
}
