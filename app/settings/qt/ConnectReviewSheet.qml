import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// What connecting an agent would change, before anything is written: the file, its backup, a
// command it runs and the line differences, or why no change could be planned.
Rectangle {
    id: sheet

    required property var review
    signal confirmed()
    signal cancelled()

    objectName: "connectReviewSheet"
    implicitWidth: 520
    implicitHeight: 460
    color: palette.window

    component PathRow: ColumnLayout {
        property string label
        property string value
        spacing: 2
        Label { text: parent.label; font.pixelSize: 12; font.weight: Font.DemiBold; Accessible.ignored: true }
        TextEdit {
            text: parent.value
            Accessible.role: Accessible.StaticText
            Accessible.name: parent.label
            Accessible.description: parent.value
            readOnly: true
            selectByMouse: true
            wrapMode: Text.WrapAnywhere
            font.family: "monospace"
            font.pixelSize: 11
            color: sheet.palette.placeholderText
            Layout.fillWidth: true
        }
    }

    // What connecting writes, file by file: the file, its backup or that there is none yet, a
    // command it runs afterwards and the line differences (or that the file is too long to
    // compare line by line).
    component FileChange: ColumnLayout {
        id: fileChange
        required property var change
        spacing: 12
        PathRow { label: "File"; value: fileChange.change.file || ""; Layout.fillWidth: true }
        Loader {
            active: (fileChange.change.backup || "") !== ""
            visible: active
            Layout.fillWidth: true
            sourceComponent: PathRow { label: "Backup"; value: fileChange.change.backup }
        }
        Loader {
            active: (fileChange.change.backup || "") === ""
            visible: active
            Layout.fillWidth: true
            sourceComponent: RowLayout {
                spacing: 4
                SymbolImage { symbol: "doc.badge.plus"; size: 11; color: sheet.palette.placeholderText }
                Label {
                    text: "There\u2019s no file yet. This creates it."
                    font.pixelSize: 11
                    color: sheet.palette.placeholderText
                }
            }
        }
        Loader {
            active: (fileChange.change.runs || "") !== ""
            visible: active
            Layout.fillWidth: true
            sourceComponent: PathRow { label: "Then runs"; value: fileChange.change.runs }
        }
        Loader {
            active: fileChange.change.compared !== false
            visible: active
            Layout.fillWidth: true
            sourceComponent: DiffLinesView {
                objectName: "diffLines"
                Accessible.name: "What changes in " + (fileChange.change.file || "the file")
                items: fileChange.change.items || []
            }
        }
        Loader {
            active: fileChange.change.compared === false
            visible: active
            Layout.fillWidth: true
            sourceComponent: Label {
                objectName: "diffTooLong"
                text: "This file is too long to compare line by line, so its changes are not listed here."
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: sheet.palette.placeholderText
            }
        }
    }

    Component {
        id: changeSummary
        ColumnLayout {
            spacing: 20
            Repeater {
                model: sheet.review.files || []
                delegate: FileChange {
                    required property var modelData
                    change: modelData
                    Layout.fillWidth: true
                }
            }
        }
    }

    // Why no change could be planned.
    Component {
        id: unavailablePreview
        ColumnLayout {
            spacing: 12
            RowLayout {
                spacing: 6
                SymbolImage { symbol: "text.alignleft"; size: 12; color: sheet.palette.windowText }
                Label { text: "What changes"; font.pixelSize: 13; font.weight: Font.DemiBold }
            }
            Label {
                objectName: "reviewExplanation"
                text: sheet.review.explanation || ""
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: sheet.palette.placeholderText
                Layout.fillWidth: true
            }
            Loader {
                active: (sheet.review.error || "") !== ""
                visible: active
                Layout.fillWidth: true
                sourceComponent: ColumnLayout {
                    spacing: 12
                    Rectangle { height: 1; color: sheet.palette.mid; Layout.fillWidth: true }
                    RowLayout {
                        objectName: "reviewError"
                        spacing: 4
                        Layout.fillWidth: true
                        SymbolImage { symbol: "exclamationmark.triangle.fill"; size: 11; color: "#e8890c" }
                        Label {
                            text: sheet.review.error
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            color: "#e8890c"
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            spacing: 8
            Layout.margins: 16
            Rectangle {
                width: 32
                height: 32
                radius: 8
                color: Qt.rgba(0.5, 0.5, 0.5, 0.15)
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: sheet.review.symbol || ""
                    size: 17
                    color: sheet.palette.windowText
                }
            }
            ColumnLayout {
                spacing: 2
                Label {
                    objectName: "reviewTitle"
                    text: sheet.review.title || ""
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                }
                Label {
                    text: "Review what this changes before anything is written."
                    font.pixelSize: 11
                    color: sheet.palette.placeholderText
                }
            }
            Item { Layout.fillWidth: true }
        }
        Rectangle { height: 1; color: sheet.palette.mid; Layout.fillWidth: true }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            // The content's padding below it too, so its last line scrolls fully into view.
            contentHeight: content.implicitHeight + 32
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            // Only what applies to this change is made, so nothing hidden is read out.
            Loader {
                id: content
                x: 16
                y: 16
                width: scroller.availableWidth - 32
                sourceComponent: sheet.review.planned === true ? changeSummary : unavailablePreview
            }
        }
        Rectangle { height: 1; color: sheet.palette.mid; Layout.fillWidth: true }

        RowLayout {
            Layout.margins: 16
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reviewCancel"
                text: "Cancel"
                Accessible.name: text
                onClicked: sheet.cancelled()
            }
            Button {
                objectName: "reviewConfirm"
                text: sheet.review.confirm || "Connect"
                Accessible.name: text
                Accessible.description: sheet.review.title || ""
                highlighted: true
                onClicked: sheet.confirmed()
            }
        }
    }
    Shortcut { sequence: "Escape"; enabled: sheet.visible; onActivated: sheet.cancelled() }
    Shortcut { sequences: ["Return", "Enter"]; enabled: sheet.visible; onActivated: sheet.confirmed() }
}
