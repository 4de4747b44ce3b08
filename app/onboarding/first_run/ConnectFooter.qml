import QtQuick
import Nimbril

// The connect card's ways on: "Skip for Now" (and "Another Store" for a chosen store) while the
// pick does not work; then "In your notch" with "Continue", the change button when a placed
// pick fails or is slow, or the pet waiting with a word on what it waits for. A card that leads
// nowhere offers "Skip for Now" as its Return button instead.
Item {
    id: root
    objectName: "connectFooter"

    required property QtObject step
    required property QtObject firstRun
    readonly property bool animates: !ViewEnvironment.isStaticRender
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    implicitHeight: 36 + 10 + 18
    height: implicitHeight

    Row {
        x: 24
        y: 10
        height: 36
        spacing: 14
        StageTextButton {
            objectName: "connectSkip"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.step.offersSkip
            title: "Skip for Now"
            onClicked: root.step.skip()
        }
        StageTextButton {
            objectName: "connectAnotherStore"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.step.offersAnotherStore
            title: "Another Store"
            onClicked: root.step.anotherStore()
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 24
        y: 10
        height: 36
        spacing: 12

        Row {
            objectName: "connectWorking"
            visible: root.step.footer === ConnectCardPart.Working
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            scale: visible ? 1 : 0
            opacity: visible ? 1 : 0
            Behavior on scale { enabled: root.animates; NumberAnimation { duration: root.rowCurve.duration; easing: root.rowCurve.easing } }
            Behavior on opacity { enabled: root.animates; NumberAnimation { duration: root.rowCurve.duration; easing: root.rowCurve.easing } }
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "checkmark.circle.fill"
                size: 12
                color: Qt.rgba(0.42, 0.86, 0.54, 1)
            }
            Text {
                objectName: "connectInYourNotch"
                anchors.verticalCenter: parent.verticalCenter
                text: "In your notch"
                textFormat: Text.PlainText
                color: Qt.rgba(0.42, 0.86, 0.54, 1)
                font.family: Typography.peekAmount.family
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
        }
        StageButton {
            objectName: "connectContinue"
            visible: root.step.footer === ConnectCardPart.Working
            anchors.verticalCenter: parent.verticalCenter
            title: "Continue"
            key: "return"
            onClicked: root.step.continueOn()
        }
        StageButton {
            objectName: "connectSkipOn"
            visible: root.step.footer === ConnectCardPart.SkipOn
            anchors.verticalCenter: parent.verticalCenter
            title: "Skip for Now"
            key: "return"
            onClicked: root.step.skip()
        }
        StageButton {
            objectName: "connectChange"
            visible: root.step.footer === ConnectCardPart.Change
            anchors.verticalCenter: parent.verticalCenter
            title: root.step.changeTitle
            onClicked: root.step.change()
        }
        Row {
            objectName: "connectWaiting"
            visible: root.step.footer === ConnectCardPart.Waiting
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            PixelSprite {
                anchors.verticalCenter: parent.verticalCenter
                height: 14
                name: root.step.busySprite
                tint: root.firstRun.petTint
            }
            Text {
                objectName: "connectWaitingText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.step.waiting
                textFormat: Text.PlainText
                color: NotchPalette.tertiary
                font.family: Typography.peekAmount.family
                font.pixelSize: 12
                font.weight: Font.Medium
            }
        }
    }
}
