import QtQuick
import Nimbril

// A drop's result: its message in the tone's colour, the detail and the output files, scrolling
// within 230 points; then the choices ("Try Again", "Show in Files", "Done").
Column {
    id: root

    required property QtObject presenter

    objectName: "dropResult"
    spacing: 10

    Flickable {
        id: scroller
        objectName: "dropResultBlocks"
        width: root.width
        height: Math.min(blocks.implicitHeight, 230)
        contentHeight: blocks.implicitHeight
        clip: contentHeight > height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: blocks
            width: scroller.width
            spacing: 6
            Text {
                objectName: "dropResultMessage"
                width: parent.width
                text: root.presenter.resultMessage
                font: Typography.label
                color: Tone.color(root.presenter.resultTone)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                objectName: "dropResultDetail"
                visible: text !== ""
                width: parent.width
                text: root.presenter.resultDetail
                font: Typography.caption
                color: NotchPalette.secondary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Repeater {
                model: root.presenter.resultFiles
                delegate: Row {
                    required property string modelData
                    spacing: 6
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "doc"
                        size: 11
                        color: NotchPalette.secondary
                    }
                    Text {
                        objectName: "dropResultFile"
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.modelData
                        font: Typography.caption
                        color: NotchPalette.primary
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        spacing: 8
        Repeater {
            model: root.presenter.choices
            delegate: ToolButton {
                required property var modelData
                objectName: "dropChoice"
                title: modelData.title
                primary: modelData.choice === DropPagePresenter.Done
                onPressed: root.presenter.choose(modelData.choice)
            }
        }
    }
}
