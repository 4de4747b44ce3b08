import QtQuick
import QtQuick.Controls.Fusion as Controls
import QtQuick.Controls.Fusion
import Nimbril

// An icon button that copies `copyText` and shows a check mark for a moment; the moment is kept by
// the pane (`copied`), so a second press does not lengthen the first's.
Controls.ToolButton {
    id: button

    property string copyText
    property bool copied: false
    signal copyRequested(string text)

    flat: true
    implicitWidth: 24
    implicitHeight: 22
    ToolTip.visible: hovered
    ToolTip.text: "Copy to Clipboard"
    Accessible.name: copied ? "Copied" : "Copy to clipboard"
    onClicked: copyRequested(copyText)
    contentItem: SymbolImage {
        symbol: button.copied ? "checkmark" : "doc.on.doc"
        size: 13
        color: button.copied ? "#28a745" : button.palette.placeholderText
    }
}
