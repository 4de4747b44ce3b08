import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// One sign-in of an extension: its problem alone, or its accounts, the connect button and,
// while nothing is connected, what connecting does.
FormSection {
    id: section

    required property var signIn
    required property QtObject pane

    objectName: "signIn-" + signIn.provider
    title: signIn.header

    Label {
        visible: section.signIn.problem.length > 0
        text: "\u26A0 " + section.signIn.problem
        color: "#ff9500"
        font.pixelSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Repeater {
        model: section.signIn.problem.length > 0 ? [] : section.signIn.connections
        RowLayout {
            required property var modelData
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                spacing: 2
                Label { objectName: "signInName"; text: modelData.name; font.pixelSize: 13 }
                Label {
                    objectName: "signInSubtitle"
                    text: modelData.subtitle
                    font.pixelSize: 11
                    color: modelData.needsReconnect ? "#ff9500" : palette.placeholderText
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            Button {
                objectName: "signInReconnect"
                visible: modelData.needsReconnect
                text: "Reconnect"
                Accessible.name: "Reconnect " + modelData.name
                onClicked: section.pane.connectAccount(section.signIn.provider)
            }
            Button {
                text: "Disconnect"
                Accessible.name: "Disconnect " + modelData.name
                onClicked: section.pane.disconnectAccount(section.signIn.provider, modelData.id)
            }
        }
    }
    RowLayout {
        visible: section.signIn.problem.length === 0
        Button {
            objectName: "connectButton"
            text: section.signIn.connectLabel
            onClicked: section.pane.connectAccount(section.signIn.provider)
        }
        Item { Layout.fillWidth: true }
    }
    Label {
        visible: section.signIn.problem.length === 0 && section.signIn.explanation.length > 0
        text: section.signIn.explanation
        font.pixelSize: 11
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
