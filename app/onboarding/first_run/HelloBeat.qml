import QtQuick
import Nimbril

// The hello beat: the cracked egg hatches 0.6 s after it shows (or at once on "Nice to meet
// you"), the pet rises out of its shells among four stars, and greets the person.
Item {
    id: root
    objectName: "helloBeat"

    required property QtObject firstRun
    readonly property bool hatched: firstRun.hatched
    readonly property motionCurve hatching: ViewEnvironment.motion.spring(0.45, 0.55)
    readonly property bool animates: !ViewEnvironment.isStaticRender

    implicitHeight: column.implicitHeight

    component Shell: PixelArtView {
        property real turn: 0
        property real shift: 0
        cell: 5
        width: implicitWidth
        height: implicitHeight
        spots: root.firstRun.hatchTint
        rotation: turn
        transform: Translate { x: shift; y: 2 }
    }

    Column {
        id: column
        width: parent.width
        topPadding: 22
        bottomPadding: 28

        Item {
            id: hatchArea
            objectName: "hatchArea"
            width: parent.width
            height: 96

            PixelArtView {
                objectName: "crackedEgg"
                anchors.centerIn: parent
                width: implicitWidth
                height: implicitHeight
                sprite: "crackedEgg"
                cell: 7
                spots: root.firstRun.hatchTint
                opacity: root.hatched ? 0 : 1
                scale: root.hatched ? 1.15 : 1
                visible: opacity > 0
                Behavior on opacity { enabled: root.animates; NumberAnimation { duration: root.hatching.duration; easing: root.hatching.easing } }
                Behavior on scale { enabled: root.animates; NumberAnimation { duration: root.hatching.duration; easing: root.hatching.easing } }
            }
            Twinkles {
                anchors.fill: parent
                opacity: root.hatched ? 1 : 0
                scale: root.hatched ? 1 : 0.3
                visible: opacity > 0
                Behavior on opacity { enabled: root.animates; NumberAnimation { duration: root.hatching.duration; easing: root.hatching.easing } }
                Behavior on scale { enabled: root.animates; NumberAnimation { duration: root.hatching.duration; easing: root.hatching.easing } }
            }
            Row {
                objectName: "hatchling"
                anchors.centerIn: parent
                spacing: 6
                transformOrigin: Item.Bottom
                opacity: root.hatched ? 1 : 0
                scale: root.hatched ? 1 : 0.5
                visible: opacity > 0
                Behavior on opacity { enabled: root.animates; NumberAnimation { duration: root.hatching.duration; easing: root.hatching.easing } }
                Behavior on scale { enabled: root.animates; NumberAnimation { duration: root.hatching.duration; easing: root.hatching.easing } }

                Shell { sprite: "shellLeft"; turn: -14; shift: -6; anchors.bottom: parent.bottom }
                PixelSprite {
                    objectName: "hatchedPet"
                    height: 78
                    name: root.firstRun.cheerSprite
                    tint: root.firstRun.petTint
                }
                Shell { sprite: "shellRight"; turn: 14; shift: 6; anchors.bottom: parent.bottom }
            }
        }
        Item { width: 1; height: 16 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Hi, I\u2019m Pip."
            textFormat: Text.PlainText
            color: NotchPalette.primary
            font.pixelSize: 28
            font.weight: Font.Bold
        }
        Item { width: 1; height: 6 }
        Text {
            objectName: "helloIntroduction"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(360, column.width)
            text: "I live in your notch now. Tell me what you keep checking, and I\u2019ll keep an eye on it for you."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: NotchPalette.secondary
            font.pixelSize: 14
        }
        Item { width: 1; height: 20 }
        StageButton {
            objectName: "firstRunContinue"
            anchors.horizontalCenter: parent.horizontalCenter
            width: implicitWidth
            height: implicitHeight
            title: "Nice to meet you"
            key: "return"
            onClicked: root.firstRun.advance()
        }
    }

    StageTextButton {
        objectName: "firstRunSkipSetup"
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 22
        title: "Skip Setup"
        onClicked: root.firstRun.skipSetup()
    }

    // The wait before the hatch; a later hatch than the button's changes nothing.
    Timer {
        interval: 600
        running: !root.hatched
        onTriggered: root.firstRun.hatch()
    }
    Component.onDestruction: if (root.firstRun && !root.hatched) root.firstRun.hatch()
}
