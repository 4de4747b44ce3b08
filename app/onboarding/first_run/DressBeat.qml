import QtQuick
import Nimbril

// The dress beat: the pet large on the left with its name under it; on the right the colours,
// the five tabs of its look, the chosen tab's options and the row that moves on. Every choice
// is written at once through the onboarding: no apply step, nothing to undo on leaving.
Item {
    id: root
    objectName: "dressBeat"

    required property QtObject firstRun

    implicitHeight: 18 + row.height + 22

    DressBeatModel {
        id: dressModel
        stage: root.firstRun
    }

    Row {
        id: row
        x: 28
        y: 18
        width: root.width - 56
        height: Math.max(preview.implicitHeight, column.implicitHeight)
        spacing: 24

        DressPreview {
            id: preview
            anchors.verticalCenter: parent.verticalCenter
            dress: dressModel
        }

        Column {
            id: column
            objectName: "dressControls"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - preview.width - row.spacing

            Text {
                text: qsTr("How do I look?")
                textFormat: Text.PlainText
                color: NotchPalette.primary
                font.pixelSize: 24
                font.weight: Font.Bold
            }
            Item { width: 1; height: 3 }
            Text {
                width: parent.width
                text: qsTr("Dress me up. It all stays in Settings for later.")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: NotchPalette.secondary
                font.pixelSize: 13
            }
            Item { width: 1; height: 14 }
            DressSwatches { dress: dressModel }
            Item { width: 1; height: 14 }
            DressTabs { dress: dressModel }
            Item { width: 1; height: 10 }
            DressOptionGrid {
                width: parent.width
                dress: dressModel
            }
            Item { width: 1; height: 16 }
            Item {
                width: parent.width
                height: goOn.implicitHeight

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 16
                    DressTextButton {
                        objectName: "dressSurprise"
                        anchors.verticalCenter: parent.verticalCenter
                        title: "Surprise Me"
                        icon: "dice"
                        onClicked: dressModel.surprise()
                    }
                    DressTextButton {
                        objectName: "dressPlain"
                        anchors.verticalCenter: parent.verticalCenter
                        title: "Plain"
                        icon: "arrow.uturn.backward"
                        // The colour plays no part: only the five parts of the look.
                        enabled: !dressModel.isDefaultLook
                        opacity: enabled ? 1 : 0.4
                        onClicked: dressModel.plain()
                    }
                }
                StageButton {
                    id: goOn
                    objectName: "firstRunContinue"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: implicitWidth
                    height: implicitHeight
                    title: "Looking good"
                    key: "return"
                    onClicked: dressModel.advance()
                }
            }
        }
    }
}
