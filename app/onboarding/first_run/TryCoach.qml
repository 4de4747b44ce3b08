import QtQuick
import Nimbril

// The last beat's card under the notch: how to open the notch, lit up once the hot key has been
// used; whether to open at login; and Done, which ends the onboarding. It only observes the hot
// key: the notch's own toggle tells the onboarding.
Item {
    id: root
    objectName: "tryCoach"

    // The playing onboarding's view object (usedHotkey, coachSprite, petTint, hotKeyCaps,
    // opensAtLogin, advance()).
    property QtObject firstRun: null
    readonly property bool used: firstRun ? firstRun.usedHotkey : false
    readonly property var caps: firstRun ? firstRun.hotKeyCaps : []
    readonly property motionCurve curve: ViewEnvironment.motion.row

    // The card itself, which is opaque: around it the shadow lets the desktop show through.
    readonly property Item card: cardFill

    width: 420
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 36

    // A soft black shadow 10 pt below, in rings that thin outwards.
    Repeater {
        model: 6
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) * 4
            x: -spread
            y: 10 - spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: 22 + spread
            color: Qt.rgba(0, 0, 0, 0.45 * (6 - index) / 21)
        }
    }
    Rectangle {
        id: cardFill
        objectName: "tryCoachCard"
        anchors.fill: parent
        radius: 22
        color: "black"
        border.width: 1
        border.color: NotchPalette.hairline
    }

    Column {
        id: column
        x: 18
        y: 18
        width: root.width - 36
        spacing: 12

        Row {
            spacing: 10
            PixelSprite {
                objectName: "tryCoachPet"
                anchors.verticalCenter: parent.verticalCenter
                height: 24
                name: root.firstRun ? root.firstRun.coachSprite : ""
                tint: root.firstRun ? root.firstRun.petTint : NotchPalette.primary
            }
            // The headline changes by fading one line into the other.
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(before.implicitWidth, after.implicitWidth)
                height: Math.max(before.implicitHeight, after.implicitHeight)
                Text {
                    id: before
                    objectName: "tryCoachHeadline"
                    text: "That\u2019s your notch."
                    visible: opacity > 0
                    opacity: root.used ? 0 : 1
                    textFormat: Text.PlainText
                    color: NotchPalette.primary
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    Behavior on opacity { NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
                }
                Text {
                    id: after
                    objectName: "tryCoachGotIt"
                    text: "You\u2019ve got it."
                    visible: opacity > 0
                    opacity: root.used ? 1 : 0
                    textFormat: Text.PlainText
                    color: NotchPalette.primary
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    Behavior on opacity { NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
                }
            }
        }

        Text {
            objectName: "tryCoachHover"
            visible: root.caps.length === 0
            text: "Hover it anytime to open it."
            textFormat: Text.PlainText
            color: NotchPalette.secondary
            font.pixelSize: 13
        }
        // A long hot key wraps onto a second line rather than leaving the card.
        Flow {
            objectName: "tryCoachKeys"
            visible: root.caps.length > 0
            width: parent.width
            spacing: 5
            Text {
                height: 26
                verticalAlignment: Text.AlignVCenter
                text: "Hover it anytime, or press"
                textFormat: Text.PlainText
                color: NotchPalette.secondary
                font.pixelSize: 13
            }
            Repeater {
                model: root.caps
                Keycap {
                    objectName: "tryCoachKeycap"
                    required property string modelData
                    label: modelData
                    lit: root.used
                }
            }
            Text {
                height: 26
                verticalAlignment: Text.AlignVCenter
                text: "from anywhere."
                textFormat: Text.PlainText
                color: NotchPalette.secondary
                font.pixelSize: 13
            }
        }

        Item {
            width: parent.width
            height: done.implicitHeight
            Item {
                id: toggle
                objectName: "tryCoachLogin"
                anchors.verticalCenter: parent.verticalCenter
                width: tick.implicitWidth
                height: tick.implicitHeight
                readonly property bool isOn: root.firstRun ? root.firstRun.opensAtLogin : false
                function flip() {
                    if (root.firstRun) root.firstRun.opensAtLogin = !isOn;
                }
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: isOn
                Accessible.name: "Open Nimbril when you log in"
                Accessible.onPressAction: flip()
                Row {
                    id: tick
                    spacing: 7
                    Rectangle {
                        objectName: "tryCoachLoginBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        radius: 4
                        color: toggle.isOn ? NotchPalette.accent : NotchPalette.fillStrong
                        border.width: toggle.isOn ? 0 : 1
                        border.color: NotchPalette.secondary
                        SymbolImage {
                            anchors.centerIn: parent
                            visible: toggle.isOn
                            symbol: "checkmark"
                            size: 8
                            color: "white"
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Open Nimbril when you log in"
                        textFormat: Text.PlainText
                        color: NotchPalette.primary
                        font.pixelSize: 12
                    }
                }
                // The box and its words together.
                MouseArea {
                    anchors.fill: parent
                    onClicked: toggle.flip()
                }
            }
            StageButton {
                id: done
                objectName: "firstRunDone"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                title: "Done"
                // The onboarding's own continue at this beat: the login item if chosen, then the end.
                onClicked: if (root.firstRun) root.firstRun.advance()
            }
        }
    }
}
