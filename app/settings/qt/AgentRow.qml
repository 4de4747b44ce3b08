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
        spacing: 2
        Layout.fillWidth: true
        Label { text: row.entry.name; font.pixelSize: 13 }
        ConnectionBadge {
            objectName: "agentBadge"
            text: row.entry.badge
            tone: row.entry.tone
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
        palette.buttonText: row.entry.destructive ? "#d93b30" : row.palette.buttonText
        onClicked: row.entry.destructive ? row.disconnectPressed() : row.connectPressed()
    }
}
