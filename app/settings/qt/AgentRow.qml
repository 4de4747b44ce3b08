import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// One agent in one of the Agents pane's lists: icon, name, badge, at most one caption, and the
// button that fits the status.
RowLayout {
    id: row

    required property var entry
    signal connectPressed()
    signal disconnectPressed()

    objectName: "agentRow-" + entry.agent + "-" + entry.purpose
    spacing: 8

    SymbolImage {
        symbol: row.entry.symbol
        size: 16
        color: row.palette.placeholderText
        Layout.preferredWidth: 22
        Layout.preferredHeight: 22
        Layout.alignment: Qt.AlignVCenter
    }
    ColumnLayout {
        objectName: "agentSummary"
        spacing: 2
        Layout.fillWidth: true
        // Read as one element: the name, the status and its caption together; the button apart.
        Accessible.role: Accessible.StaticText
        Accessible.name: row.entry.name + ", " + row.entry.badge + (row.entry.caption !== "" ? ". " + row.entry.caption : "")
        Label { text: row.entry.name; font.pixelSize: 13; Accessible.ignored: true }
        StatusBadge {
            objectName: "agentBadge"
            label: row.entry.badge
            tone: row.entry.tone
            Accessible.ignored: true
        }
        RowLayout {
            visible: row.entry.caption !== ""
            spacing: 4
            Layout.fillWidth: true
            WaitingPulseDot {
                objectName: "waitingDot"
                visible: row.entry.waiting
            }
            TextEdit {
                objectName: "agentCaption"
                text: row.entry.caption
                readOnly: true
                Accessible.ignored: true
                selectByMouse: row.entry.selectable
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: row.palette.placeholderText
                Layout.fillWidth: true
                Layout.maximumHeight: row.entry.captionLines * 15
                clip: true
            }
        }
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
    Button {
        objectName: "agentButton"
        visible: row.entry.button !== ""
        text: row.entry.button
        // Every row has a button of the same label: the name says whose it is and for which list.
        Accessible.name: row.entry.button + " " + row.entry.name
                         + (row.entry.purpose === "questions" ? " questions" : " hooks")
        // A row without a button (an agent not installed) has none to read.
        Accessible.ignored: !visible
        palette.buttonText: row.entry.destructive ? "#d93b30" : row.palette.buttonText
        onClicked: row.entry.destructive ? row.disconnectPressed() : row.connectPressed()
    }
}
