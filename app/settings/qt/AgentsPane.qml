import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T

// The Agents pane: each coding agent's hooks, then (with a question server) its questions. Every
// connection goes through the review sheet, every disconnection through a confirmation.
ScrollView {
    id: pane

    required property QtObject agents

    objectName: "agentsPane"
    contentWidth: availableWidth
    clip: true
    Component.onCompleted: agents.appeared(Window.active)

    component Footer: Label {
        font.pixelSize: 11
        color: pane.palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    component Group: Rectangle {
        default property alias content: inner.data
        radius: 8
        color: Qt.darker(pane.palette.window, 1.03)
        border.color: pane.palette.mid
        implicitHeight: inner.implicitHeight + 20
        Layout.fillWidth: true
        ColumnLayout {
            id: inner
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 10
        }
    }

    ColumnLayout {
        width: pane.availableWidth - 48
        x: 24
        spacing: 6

        Repeater {
            model: pane.agents.hookRows
            delegate: ColumnLayout {
                required property var modelData
                spacing: 4
                Layout.fillWidth: true
                Layout.topMargin: 8
                Group {
                    AgentRow {
                        entry: modelData
                        Layout.fillWidth: true
                        onConnectPressed: pane.agents.connectAgent(modelData.agent, "sessions")
                        onDisconnectPressed: pane.agents.disconnectAgent(modelData.agent, "sessions")
                    }
                }
                Footer { text: modelData.footer; Layout.leftMargin: 30 + 12 }
            }
        }

        Label {
            text: "Questions in the notch"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            Layout.topMargin: 18
        }
        Group {
            Repeater {
                model: pane.agents.questionRows
                delegate: AgentRow {
                    required property var modelData
                    entry: modelData
                    Layout.fillWidth: true
                    onConnectPressed: pane.agents.connectAgent(modelData.agent, "questions")
                    onDisconnectPressed: pane.agents.disconnectAgent(modelData.agent, "questions")
                }
            }
        }
        Footer {
            text: "An agent connected here can ask you something in the notch and wait for your answer, whatever its permission mode: before a risky step, or when it\u2019s stuck. It goes through Nimbril\u2019s MCP server, part of the vesk command."
        }
        Item { Layout.preferredHeight: 16 }
    }

    Popup {
        objectName: "reviewPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: pane.agents.reviewing
        closePolicy: Popup.CloseOnEscape
        onClosed: if (pane.agents.reviewing) pane.agents.cancelReview()
        // The popup's own item is what assistive technology reads as the dialog: it is named by
        // the review's title.
        Binding {
            target: reviewSheet.parent ? reviewSheet.parent.Accessible : null
            property: "name"
            value: pane.agents.reviewing ? (pane.agents.review.title || "") : ""
        }
        contentItem: Loader {
            id: reviewSheet
            active: pane.agents.reviewing
            sourceComponent: ConnectReviewSheet {
                width: 520
                height: 460
                review: pane.agents.review
                onConfirmed: pane.agents.confirmReview()
                onCancelled: pane.agents.cancelReview()
            }
        }
    }

    Dialog {
        objectName: "disconnectDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 380
        title: pane.agents.disconnectTitle
        visible: pane.agents.disconnecting
        onClosed: if (pane.agents.disconnecting) pane.agents.cancelDisconnect()
        Label { text: pane.agents.disconnectMessage; wrapMode: Text.Wrap; width: 340 }
        footer: DialogButtonBox {
            // Its buttons are the dialog's own, not tabs of an unnamed tab list.
            Accessible.ignored: true
            Button {
                objectName: "disconnectConfirm"
                text: "Disconnect"
                Accessible.name: text
                palette.buttonText: "#d93b30"
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: pane.agents.confirmDisconnect()
            }
            Button {
                text: "Cancel"
                Accessible.name: text
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: pane.agents.cancelDisconnect()
            }
        }
    }

    Dialog {
        objectName: "agentErrorDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 380
        title: "Couldn\u2019t update this connection"
        visible: pane.agents.failed
        onClosed: if (pane.agents.failed) pane.agents.dismissError()
        Label { objectName: "agentErrorText"; text: pane.agents.errorMessage; wrapMode: Text.Wrap; width: 340 }
        footer: DialogButtonBox {
            Accessible.ignored: true
            Button {
                text: "OK"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: pane.agents.dismissError()
            }
        }
    }
}
