import QtQuick
import QtQuick.Controls.Fusion as Controls
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// Monospaced, selectable text with a copy button; a masked form hides a secret until revealed,
// while the copy button always copies the full text.
Rectangle {
    id: block

    property string text
    property string maskedText
    property bool copied: false
    property bool revealed: false
    signal copyRequested(string text)

    readonly property bool masks: maskedText !== ""
    readonly property string shown: masks && !revealed ? maskedText : text

    radius: 8
    color: Qt.rgba(0.5, 0.5, 0.5, 0.12)
    implicitHeight: row.implicitHeight + 24

    RowLayout {
        id: row
        x: 12
        y: 12
        width: block.width - 24
        spacing: 8
        TextEdit {
            objectName: "codeText"
            text: block.shown
            readOnly: true
            selectByMouse: true
            wrapMode: Text.WrapAnywhere
            font.family: "monospace"
            font.pixelSize: 11
            color: block.palette.windowText
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
        }
        Controls.ToolButton {
            objectName: "revealButton"
            visible: block.masks
            flat: true
            implicitWidth: 24
            implicitHeight: 22
            Layout.alignment: Qt.AlignTop
            ToolTip.visible: hovered
            ToolTip.text: block.revealed ? "Hide Token" : "Reveal Token"
            Accessible.name: block.revealed ? "Hide token" : "Reveal token"
            onClicked: block.revealed = !block.revealed
            contentItem: SymbolImage {
                symbol: block.revealed ? "eye.slash" : "eye"
                size: 13
                color: block.palette.placeholderText
            }
        }
        CopyButton {
            objectName: "codeCopy"
            copyText: block.text
            copied: block.copied
            Layout.alignment: Qt.AlignTop
            onCopyRequested: (value) => block.copyRequested(value)
        }
    }
}
