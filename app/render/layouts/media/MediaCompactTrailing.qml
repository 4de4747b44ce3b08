import QtQuick
import Nimbril

// A media card's glance: a waveform while playing, a pause glyph while paused.
Item {
    id: root

    required property vesk vesk

    readonly property mediaLook look: MediaViews.look(vesk)
    readonly property bool playing: look.isPlaying
    readonly property bool animates: !ViewEnvironment.isStaticRender
    readonly property motionCurve swap: ViewEnvironment.motion.stateChange

    implicitWidth: 14
    implicitHeight: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: look.glanceSpoken

    // A change of symbol fades the old one out and the new one in.
    SymbolImage {
        id: glyph
        objectName: "mediaGlance"
        anchors.centerIn: parent
        symbol: root.look.glanceSymbol
        size: root.playing ? 12 : 10
        color: root.playing ? NotchPalette.primary : NotchPalette.tertiary
        Behavior on symbol {
            enabled: root.animates
            SequentialAnimation {
                NumberAnimation { target: glyph; property: "opacity"; to: 0; duration: root.swap.duration / 2 }
                PropertyAction {}
                NumberAnimation { target: glyph; property: "opacity"; to: 1; duration: root.swap.duration / 2 }
            }
        }
    }
}
