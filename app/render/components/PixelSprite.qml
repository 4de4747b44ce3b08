import QtQuick
import Nimbril

// A named pixel sprite at the item's height, its width following the sprite's proportions,
// body pixels in `tint`. It hops whenever its name changes (a new mood or look), not when it
// first shows: up by 0.18 of its height, then springs back. No hop under Reduce Motion or in
// a static render.
Item {
    id: root

    property string name
    property color tint: NotchPalette.primary
    property real hop: 0
    property bool shown: false
    readonly property motionCurve landing: ViewEnvironment.motion.spring(0.35, 0.5)

    implicitWidth: canvas.implicitWidth
    Accessible.ignored: true

    onNameChanged: {
        if (!shown || ViewEnvironment.reduceMotion || ViewEnvironment.isStaticRender)
            return;
        hopping.restart();
    }
    Component.onCompleted: shown = true

    PixelSpriteCanvas {
        id: canvas
        objectName: "pixelSpriteCanvas"
        name: root.name
        tint: root.tint
        width: root.width
        height: root.height
        y: root.hop
    }

    SequentialAnimation {
        id: hopping

        PropertyAction {
            target: root
            property: "hop"
            value: -0.18 * root.height
        }
        NumberAnimation {
            target: root
            property: "hop"
            to: 0
            duration: root.landing.duration
            easing: root.landing.easing
        }
    }
}
