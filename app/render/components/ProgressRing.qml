import QtQuick
import Nimbril

// A ring inscribed in the view (callers give a square): the track in the fill colour and an
// arc in the tone's colour from 12 o'clock clockwise for the share done, never less than
// 2 percent. Without a fraction (undefined or NaN) the whole ring is dashed. A new fraction
// moves the arc with Motion.number, whatever Reduce Motion says.
Item {
    id: root

    property var fraction
    property int tone: Tone.Neutral
    readonly property bool animates: !ViewEnvironment.isStaticRender
    property real lineWidth: 3

    Accessible.ignored: true

    AnimatedFraction {
        id: animated
        fraction: root.fraction
        animates: root.animates
    }

    ProgressRingCanvas {
        id: canvas
        objectName: "progressRingCanvas"
        x: -bleed
        y: -bleed
        width: root.width + 2 * bleed
        height: root.height + 2 * bleed
        lineWidth: root.lineWidth
        fraction: animated.shown
        color: Tone.color(root.tone)
    }
}
