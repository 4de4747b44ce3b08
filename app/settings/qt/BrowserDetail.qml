import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The chosen directory entry: header with byline and owner link, description, facts, the
// install row, a failed download's message and the review note.
ScrollView {
    id: detailView

    required property var detail
    signal installPressed()
    signal linkPressed(string url)

    objectName: "browserDetail"
    clip: true
    contentWidth: availableWidth

    ColumnLayout {
        x: 12
        y: 12
        width: detailView.availableWidth - 24
        spacing: 8
        RowLayout {
            spacing: 8
            SymbolImage { symbol: detailView.detail.symbol || ""; size: 28; color: detailView.palette.windowText }
            ColumnLayout {
                spacing: 2
                Label { text: detailView.detail.title || ""; font.pixelSize: 17; font.weight: Font.DemiBold }
                RowLayout {
                    spacing: 4
                    Label { text: detailView.detail.author || ""; font.pixelSize: 13; color: detailView.palette.placeholderText }
                    Label {
                        visible: (detailView.detail.ownerLink || "") !== ""
                        text: "\u00B7"
                        font.pixelSize: 13
                        color: detailView.palette.placeholderText
                    }
                    Label {
                        objectName: "browserOwnerLink"
                        visible: text !== ""
                        text: detailView.detail.ownerLink || ""
                        font.pixelSize: 13
                        color: detailView.palette.highlight
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: detailView.linkPressed(detailView.detail.page)
                        }
                    }
                }
            }
        }
        Label {
            visible: text !== ""
            text: detailView.detail.description || ""
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        ColumnLayout {
            objectName: "browserFacts"
            spacing: 6
            Repeater {
                model: detailView.detail.facts || []
                ColumnLayout {
                    required property var modelData
                    spacing: 2
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 6
                        SymbolImage { symbol: modelData.symbol; size: 12; color: detailView.palette.windowText }
                        Label { text: modelData.title; font.pixelSize: 13; font.weight: Font.Medium }
                    }
                    Label {
                        visible: text !== ""
                        text: modelData.text
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: detailView.palette.placeholderText
                        Layout.fillWidth: true
                    }
                }
            }
        }
        RowLayout {
            spacing: 8
            Button {
                objectName: "browserInstall"
                text: detailView.detail.button || ""
                highlighted: detailView.detail.buttonProminent === true
                enabled: detailView.detail.buttonEnabled === true
                onClicked: detailView.installPressed()
            }
            Label { text: detailView.detail.version || ""; font.pixelSize: 11; color: detailView.palette.placeholderText }
        }
        Label {
            objectName: "browserFailure"
            visible: text !== ""
            text: detailView.detail.failure || ""
            wrapMode: Text.Wrap
            color: "#ff3b30"
            Layout.fillWidth: true
        }
        Label {
            text: detailView.detail.note || ""
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: detailView.palette.placeholderText
            Layout.fillWidth: true
        }
    }
}
