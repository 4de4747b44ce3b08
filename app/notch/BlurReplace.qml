import QtQuick

// A content drawn in its place as it comes in or goes with the blur-replace motion: blurred,
// scaled down about its centre and clear when gone, sharp at its own size when it rests. The
// content itself stays where it is laid out, hidden behind this drawing, and keeps taking the
// pointer. The blur is the content drawn into a smaller texture and stretched smoothly over it,
// which the software renderer can do; it builds up and clears by stepping between textures made
// at a few fixed sizes, since the software renderer does not survive a texture resized while it
// draws. Each texture's size is taken once from the content's size when the motion starts.
Item {
    id: proxy

    required property Item source
    // The content's size when the motion started: the textures are made at fractions of it.
    required property size startSize
    // 0: the content as it rests; 1: gone. A spring may carry it a little beyond either end.
    property real away: 0
    // Let go of the content before this drawing goes, so no texture reads a content that is gone.
    property bool released: false

    // How much smaller than the content each texture is drawn, sharpest first; the last, an
    // eighth of the size, blurs by about eight points.
    readonly property var shrinks: [1, 1.5, 2.3, 3.5, 5.3, 8]
    readonly property real blur: Math.max(0, Math.min(1, away))
    readonly property int level: Math.round(blur * (shrinks.length - 1))
    // Gone, the content is this much of its size.
    readonly property real goneScale: 0.9

    objectName: "blurReplace"
    x: source ? source.x : 0
    y: source ? source.y : 0
    width: source ? source.width : 0
    height: source ? source.height : 0
    opacity: 1 - blur
    scale: 1 - (1 - goneScale) * away

    // A texture is drawn a frame after it comes into the scene: until the textures have been
    // drawn once, the content shows itself, fading as the motion says, and this drawing shows
    // nothing.
    property bool ready: false

    function release() {
        released = true;
    }

    Connections {
        target: proxy.Window.window
        enabled: !proxy.ready && !proxy.released
        function onAfterRendering() {
            Qt.callLater(() => proxy.ready = true);
        }
    }

    Repeater {
        model: proxy.shrinks.length
        ShaderEffectSource {
            required property int index
            width: proxy.width
            height: proxy.height
            sourceItem: proxy.released ? null : proxy.source
            hideSource: proxy.ready
            live: true
            smooth: true
            // The textures either side of the one shown are kept drawn beside the content, out of
            // sight, so that each is drawn before it is shown.
            readonly property bool shown: proxy.ready && index === proxy.level
            visible: !proxy.released && Math.abs(index - proxy.level) <= 2
            x: shown ? 0 : -proxy.x - 2 * proxy.width - 64
            textureSize: Qt.size(Math.max(1, Math.round(proxy.startSize.width / proxy.shrinks[index])),
                                 Math.max(1, Math.round(proxy.startSize.height / proxy.shrinks[index])))
        }
    }
}
