import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// Puts the `vesk` command on the PATH: its state, one line of why, and the one action that fits.
ColumnLayout {
    id: section

    required property QtObject commandLine
    readonly property var row: commandLine.command

    spacing: 6

    Label { text: "The vesk command"; font.pixelSize: 13; font.weight: Font.DemiBold; Layout.topMargin: 14 }
    RowLayout {
        objectName: "veskCommandRow"
        spacing: 8
        Layout.fillWidth: true
        SymbolImage {
            symbol: "terminal"
            size: 16
            color: section.palette.placeholderText
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Label { text: "vesk"; font.family: "monospace"; font.pixelSize: 13 }
            StatusBadge { objectName: "veskBadge"; label: section.row.badge || ""; tone: section.row.tone || BadgeTone.Secondary }
            TextEdit {
                objectName: "veskDetail"
                visible: (section.row.detail || "") !== ""
                text: section.row.detail || ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: section.palette.placeholderText
                Layout.fillWidth: true
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        BusyIndicator {
            visible: section.row.working === true
            running: visible
            implicitWidth: 20
            implicitHeight: 20
        }
        Button {
            objectName: "veskAction"
            visible: section.row.working !== true && (section.row.button || "") !== ""
            text: section.row.button || ""
            palette.buttonText: section.row.destructive ? "#d93b30" : section.palette.buttonText
            onClicked: section.commandLine.runCommandAction()
        }
    }
    RowLayout {
        visible: (section.row.error || "") !== ""
        spacing: 4
        SymbolImage { symbol: "exclamationmark.triangle.fill"; size: 11; color: "#e8890c" }
        Label { objectName: "veskError"; text: section.row.error || ""; font.pixelSize: 11; color: "#e8890c"; wrapMode: Text.Wrap; Layout.fillWidth: true }
    }
    Label {
        text: "Put vesk in front of a command (vesk npm test) and the notch shows it while it runs, then says when it\u2019s done or failed. Commands that finish within two seconds stay quiet. In a script, vesk ask \"Deploy?\" waits for your click."
        font.pixelSize: 11
        color: section.palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
