import QtQuick
import Nimbril

// The notch before the onboarding wakes: a small egg in its left ear that rocks now and then,
// or rests tilted when it may not (stepped away, Reduce Motion, a static render).
Item {
    id: root
    objectName: "wakingEars"

    required property QtObject firstRun
    required property size notchSize
    readonly property bool rocks: firstRun && !firstRun.isAway && !ViewEnvironment.reduceMotion
                                  && !ViewEnvironment.isStaticRender

    implicitWidth: notchSize.width + 92
    implicitHeight: notchSize.height
    Accessible.role: Accessible.StaticText
    Accessible.name: "An egg in the notch. Move the pointer to the notch, or press Return, to begin."

    Item {
        x: 6
        width: 40
        height: root.height
        PixelArtView {
            id: egg
            objectName: "wakingEgg"
            anchors.centerIn: parent
            width: implicitWidth
            height: implicitHeight
            sprite: "egg"
            cell: 2.2
            spots: root.firstRun ? root.firstRun.hatchTint : "transparent"
            transformOrigin: root.rocks ? Item.Bottom : Item.Center
            rotation: root.rocks ? rock.degrees : EggMotion.restingDegrees
        }
    }

    FrameAnimation {
        id: rock
        property real degrees: 0
        running: root.rocks && root.visible
        onTriggered: degrees = EggMotion.degrees(Date.now() / 1000)
    }
}
