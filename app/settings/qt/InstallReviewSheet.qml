import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// What a package asks for, before anything is copied into place: its header, the blocks the
// review shows in order, and Cancel beside Install (or Replace). It only calls back.
Rectangle {
    id: sheet

    required property var review
    signal confirmed()
    signal cancelled()

    objectName: "installReviewSheet"
    implicitWidth: 440
    implicitHeight: Math.min(560, header.implicitHeight + column.implicitHeight + 40 + buttons.implicitHeight + 34)
    color: palette.window

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: header
            objectName: "reviewHeader"
            spacing: 14
            Layout.margins: 20
            Layout.fillWidth: true
            Rectangle {
                width: 48
                height: 48
                radius: 11
                color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
                Layout.alignment: Qt.AlignTop
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: sheet.review.icon || ""
                    size: 22
                    color: sheet.palette.windowText
                }
            }
            ColumnLayout {
                spacing: 3
                Layout.fillWidth: true
                RowLayout {
                    spacing: 6
                    Label {
                        objectName: "reviewTitle"
                        text: sheet.review.title || ""
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    Label {
                        visible: text !== ""
                        text: sheet.review.version || ""
                        font.pixelSize: 13
                        color: sheet.palette.placeholderText
                    }
                }
                Label {
                    objectName: "reviewByline"
                    text: sheet.review.byline || ""
                    font.pixelSize: 13
                    color: sheet.palette.placeholderText
                }
                Label {
                    visible: text !== ""
                    text: sheet.review.description || ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    topPadding: 4
                    Layout.fillWidth: true
                }
            }
        }
        Rectangle { height: 1; color: sheet.palette.mid; Layout.fillWidth: true }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            ColumnLayout {
                id: column
                objectName: "reviewBlocks"
                x: 20
                y: 20
                width: scroller.availableWidth - 40
                spacing: 16
                Repeater {
                    model: sheet.review.blocks || []
                    PermissionSection {
                        required property var modelData
                        block: modelData
                        Layout.fillWidth: true
                    }
                }
                Item { Layout.preferredHeight: 4 }
            }
        }
        Rectangle { height: 1; color: sheet.palette.mid; Layout.fillWidth: true }

        RowLayout {
            id: buttons
            Layout.margins: 16
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reviewCancel"
                text: "Cancel"
                onClicked: sheet.cancelled()
            }
            Button {
                objectName: "reviewConfirm"
                text: sheet.review.confirm || "Install"
                highlighted: true
                onClicked: sheet.confirmed()
            }
        }
    }
    Shortcut { sequence: "Escape"; enabled: sheet.visible; onActivated: sheet.cancelled() }
    Shortcut { sequences: ["Return", "Enter"]; enabled: sheet.visible; onActivated: sheet.confirmed() }
}
