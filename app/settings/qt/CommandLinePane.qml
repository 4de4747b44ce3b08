import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The Command Line pane: where local programs post cards, an example with the token hidden, a
// test send, and the `vesk` command on the PATH.
ScrollView {
    id: pane

    required property QtObject commandLine

    objectName: "commandLinePane"
    contentWidth: availableWidth
    clip: true
    Component.onCompleted: commandLine.appeared()

    component Header: Label { font.pixelSize: 13; font.weight: Font.DemiBold; Layout.topMargin: 14 }

    ColumnLayout {
        width: pane.availableWidth - 48
        x: 24
        spacing: 6

        Header { text: "Webhooks" }
        RowLayout {
            spacing: 6
            Label { text: "Endpoint"; font.pixelSize: 13; Layout.fillWidth: true }
            Label {
                objectName: "notServing"
                visible: pane.commandLine.endpoint === ""
                text: "Not serving"
                font.pixelSize: 13
                color: pane.palette.placeholderText
            }
            TextEdit {
                objectName: "endpointText"
                visible: pane.commandLine.endpoint !== ""
                text: pane.commandLine.endpoint
                readOnly: true
                selectByMouse: true
                font.family: "monospace"
                font.pixelSize: 13
                color: pane.palette.windowText
            }
            CopyButton {
                objectName: "endpointCopy"
                visible: pane.commandLine.endpoint !== ""
                copyText: pane.commandLine.endpoint
                copied: pane.commandLine.copied.endpoint === true
                onCopyRequested: (value) => pane.commandLine.copy("endpoint", value)
            }
        }
        RowLayout {
            objectName: "waitingForRuntime"
            visible: pane.commandLine.waiting
            spacing: 4
            SymbolImage { symbol: "clock"; size: 11; color: pane.palette.placeholderText }
            Label { text: "Waiting for the runtime to start."; font.pixelSize: 11; color: pane.palette.placeholderText }
        }
        RowLayout {
            objectName: "serverProblem"
            visible: pane.commandLine.serverProblem !== ""
            spacing: 4
            SymbolImage { symbol: "xmark.circle.fill"; size: 11; color: "#d93b30" }
            Label {
                objectName: "serverProblemText"
                text: pane.commandLine.serverProblem
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: "#d93b30"
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "webhooksFooter"
            readonly property string link: pane.commandLine.payloadFormatLink
            text: link === ""
                  ? "Any local process can POST a vesk payload here: a hook, a shell script, a curl one-liner. The example below is a whole payload to start from."
                  : "Any local process can POST a vesk payload here: a hook, a shell script, a curl one-liner. <a href=\"" + link + "\">The payload format</a> is in the docs."
            textFormat: link === "" ? Text.PlainText : Text.StyledText
            linkColor: pane.palette.highlight
            onLinkActivated: (url) => pane.commandLine.openLink(url)
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
            font.pixelSize: 11
            color: pane.palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Header { text: "Example" }
        CodeBlock {
            objectName: "exampleBlock"
            text: pane.commandLine.example
            maskedText: pane.commandLine.maskedExample
            copied: pane.commandLine.copied.example === true
            Layout.fillWidth: true
            onCopyRequested: (value) => pane.commandLine.copy("example", value)
        }

        RowLayout {
            spacing: 8
            Layout.topMargin: 14
            Layout.fillWidth: true
            Button {
                objectName: "sendTestVesk"
                text: "Send Test Vesk"
                enabled: pane.commandLine.canSend
                onClicked: pane.commandLine.sendTestVesk()
            }
            BusyIndicator {
                visible: pane.commandLine.sendState === CommandLinePaneObject.Sending
                running: visible
                implicitWidth: 20
                implicitHeight: 20
            }
            SymbolImage {
                visible: pane.commandLine.sendState === CommandLinePaneObject.Sent
                         || pane.commandLine.sendState === CommandLinePaneObject.Failed
                symbol: pane.commandLine.sendState === CommandLinePaneObject.Sent ? "checkmark.circle.fill" : "xmark.circle.fill"
                size: 11
                color: pane.commandLine.sendState === CommandLinePaneObject.Sent ? "#28a745" : "#d93b30"
            }
            Label {
                objectName: "sendStatus"
                text: pane.commandLine.sendMessage
                font.pixelSize: 11
                // A failure's own sentence wraps rather than runs past the pane's edge.
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                color: pane.commandLine.sendState === CommandLinePaneObject.Sent ? "#28a745" : "#d93b30"
            }
        }

        VeskCommandSection {
            visible: pane.commandLine.hasCommand
            commandLine: pane.commandLine
            Layout.fillWidth: true
        }
        Item { Layout.preferredHeight: 16 }
    }
}
