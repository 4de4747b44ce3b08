import QtQuick
import Nimbril

// The row at the notch's height beside it, showing what the onboarding has placed so far as
// the closed notch will: the pet's sprite, calm before it hatches and loving after, and every
// other item's symbol. At most four a side.
Item {
    id: root
    objectName: "stageEars"

    required property QtObject firstRun
    required property size notchSize

    implicitHeight: notchSize.height
    Accessible.ignored: true

    component Side: Row {
        id: side
        property var items: []
        spacing: 12
        height: root.height
        Repeater {
            model: side.items
            Item {
                required property var modelData
                width: modelData.pet ? pet.implicitWidth : icon.implicitWidth
                height: side.height
                PixelSprite {
                    id: pet
                    objectName: "stageEarsPet"
                    visible: parent.modelData.pet
                    anchors.verticalCenter: parent.verticalCenter
                    height: 15
                    name: root.firstRun.earSprite
                    tint: root.firstRun.petTint
                }
                SymbolImage {
                    id: icon
                    visible: !parent.modelData.pet
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: parent.modelData.symbol
                    size: 13
                    color: NotchPalette.tertiary
                }
            }
        }
    }

    Side {
        objectName: "stageEarsLeft"
        anchors.right: parent.horizontalCenter
        anchors.rightMargin: (root.notchSize.width + 20) / 2
        items: root.firstRun ? root.firstRun.leftEar : []
    }
    Side {
        objectName: "stageEarsRight"
        anchors.left: parent.horizontalCenter
        anchors.leftMargin: (root.notchSize.width + 20) / 2
        items: root.firstRun ? root.firstRun.rightEar : []
    }
}
