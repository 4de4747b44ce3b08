import QtQuick
import Nimbril

// What drops out of the closed notch while it presents a peek: a band as tall as the notch with
// the card's source and status either side of the camera housing, the hero row, and, when a
// second card peeks along, a hairline and that card's one-line strip. A click anywhere opens
// the notch, except on a button, which runs only itself. The whole peek carries the first
// card's state effect.
Item {
    id: root

    required property vesk vesk
    required property peekModel peek
    property bool hasAlongside: false
    property peekModel alongside
    // The notch's own size: the band is as tall, the camera housing as wide.
    property real notchWidth: 0
    property real notchHeight: 0
    readonly property QtObject interactions: ViewEnvironment.interactions

    CardStateEffect {
        anchors.fill: parent
        vesk: root.vesk

        Item {
            anchors.fill: parent

            MouseArea {
                objectName: "peekOpens"
                anchors.fill: parent
                onClicked: {
                    if (root.interactions)
                        root.interactions.openNotch();
                }
            }

            Column {
                objectName: "peekStack"
                x: 26
                width: Math.max(0, parent.width - 52)

                PeekBand {
                    objectName: "peekBand"
                    width: parent.width
                    height: root.notchHeight
                    peek: root.peek
                    cameraWidth: root.notchWidth
                }
                PeekHero {
                    objectName: "peekHero"
                    width: parent.width
                    height: 84
                    vesk: root.vesk
                    peek: root.peek
                }
                Rectangle {
                    objectName: "peekHairline"
                    visible: root.hasAlongside
                    width: parent.width
                    height: 1
                    color: NotchPalette.hairline
                }
                PeekStrip {
                    objectName: "peekStrip"
                    visible: root.hasAlongside
                    width: parent.width
                    height: 35
                    peek: root.alongside
                }
            }
        }
    }
}
