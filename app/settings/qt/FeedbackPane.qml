import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The Feedback pane: a bug or an idea for the makers, the diagnostics shown before they go, and
// Send (Ctrl+Return) with what came of it beside the button.
ScrollView {
    id: pane

    required property QtObject feedback

    objectName: "feedbackPane"
    contentWidth: availableWidth
    clip: true
    Component.onCompleted: feedback.appeared()

    component RowLabel: Label {
        font.pixelSize: 13
        Layout.preferredWidth: 60
    }

    Shortcut {
        objectName: "sendShortcut"
        sequence: "Ctrl+Return"
        enabled: pane.feedback.canSend
        onActivated: pane.feedback.submit()
    }

    ColumnLayout {
        width: pane.availableWidth - 48
        x: 24
        spacing: 18

        Item { Layout.preferredHeight: 2 }

        FormSection {
            footer: "This goes to Nimbril\u2019s developer. Nothing is sent until you press Send."

            SegmentBar {
                id: kindBar
                objectName: "feedbackKind"
                currentIndex: pane.feedback.kind === FeedbackPaneObject.Idea ? 1 : 0
                Layout.fillWidth: true
                onChosen: (index) => pane.feedback.setKind(index === 1 ? FeedbackPaneObject.Idea : FeedbackPaneObject.Bug)
                SegmentButton { objectName: "kindBug"; text: "Something\u2019s wrong"; width: (kindBar.width + 1) / 2 }
                SegmentButton { objectName: "kindIdea"; text: "An idea"; width: (kindBar.width + 1) / 2 }
            }
            RowLayout {
                spacing: 8
                RowLabel { text: "Title" }
                TextField {
                    objectName: "feedbackTitle"
                    maximumLength: TextEntry.unbounded
                    text: pane.feedback.title
                    placeholderText: pane.feedback.titlePrompt
                    font.pixelSize: 13
                    Layout.fillWidth: true
                    onTextEdited: pane.feedback.setTitle(text)
                }
            }
            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true
                Label { objectName: "feedbackBodyLabel"; text: pane.feedback.bodyLabel; font.pixelSize: 13 }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(110, body.implicitHeight + 12)
                    radius: 6
                    color: pane.palette.base
                    border.color: body.activeFocus ? pane.palette.highlight : Qt.alpha(pane.palette.mid, 0.8)
                    TextArea {
                        id: body
                        objectName: "feedbackBody"
                        anchors.fill: parent
                        anchors.margins: 4
                        background: null
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 13
                        text: pane.feedback.text
                        onTextChanged: if (text !== pane.feedback.text) pane.feedback.setText(text)
                    }
                    // Over the editor's corner while nothing at all is typed; clicks go through.
                    Label {
                        objectName: "feedbackBodyPlaceholder"
                        visible: body.text.length === 0
                        x: body.x + body.leftPadding + 5
                        y: body.y + body.topPadding
                        text: pane.feedback.bodyPlaceholder
                        font.pixelSize: 13
                        color: Qt.alpha(pane.palette.windowText, 0.3)
                    }
                }
            }
            RowLayout {
                spacing: 8
                RowLabel { text: "Email" }
                TextField {
                    objectName: "feedbackEmail"
                    maximumLength: TextEntry.unbounded
                    text: pane.feedback.email
                    placeholderText: "Optional, if you\u2019d like a reply"
                    font.pixelSize: 13
                    Layout.fillWidth: true
                    onTextEdited: pane.feedback.setEmail(text)
                }
            }
        }

        FormSection {
            footer: "The versions, the computer\u2019s model, what\u2019s placed and which extensions are on, Nimbril\u2019s log from the last half hour, and a crash report from the past week if there is one."

            SettingsSwitch {
                objectName: "includeDetails"
                text: "Include details"
                checked: pane.feedback.includeDetails
                onToggled: pane.feedback.setIncludeDetails(checked)
            }
            ColumnLayout {
                id: whatsSent
                objectName: "whatsSent"
                property bool open: false
                visible: pane.feedback.includeDetails
                spacing: 6
                Layout.fillWidth: true
                ItemDelegate {
                    objectName: "whatsSentToggle"
                    padding: 2
                    onClicked: whatsSent.open = !whatsSent.open
                    background: null
                    contentItem: RowLayout {
                        spacing: 6
                        SymbolImage {
                            symbol: whatsSent.open ? "chevron.down" : "chevron.right"
                            size: 10
                            color: pane.palette.placeholderText
                            Layout.preferredWidth: 12
                            Layout.preferredHeight: 12
                        }
                        Label { text: "What\u2019s sent"; font.pixelSize: 13 }
                    }
                }
                ScrollView {
                    id: detailsScroll
                    visible: whatsSent.open
                    contentWidth: availableWidth
                    Layout.fillWidth: true
                    Layout.preferredHeight: 170
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                    TextEdit {
                        objectName: "detailsPreview"
                        width: detailsScroll.availableWidth
                        // Clear of the scroll bar, which lies over the text.
                        rightPadding: 14
                        text: pane.feedback.details
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font.family: "monospace"
                        font.pixelSize: 11
                        color: pane.palette.windowText
                    }
                }
            }
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Button {
                objectName: "feedbackSend"
                text: pane.feedback.state === FeedbackPaneObject.Sending ? "Sending\u2026" : "Send"
                enabled: pane.feedback.canSend
                onClicked: pane.feedback.submit()
            }
            Label {
                objectName: "feedbackStatus"
                text: pane.feedback.status
                textFormat: Text.StyledText
                font.pixelSize: 12
                color: pane.palette.placeholderText
                linkColor: pane.palette.highlight
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                onLinkActivated: (link) => pane.feedback.openLink(link)
                MouseArea { anchors.fill: parent; acceptedButtons: Qt.NoButton; cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }
        }
        Item { Layout.preferredHeight: 16 }
    }
}
