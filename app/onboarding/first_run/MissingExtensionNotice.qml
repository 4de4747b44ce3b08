import QtQuick
import Nimbril

// The connect card's body for a pick whose extension is not installed, under the header that
// says so: the way on. Nothing here waits: the footer's Skip for Now answers Return.
Column {
    id: root
    objectName: "missingExtension"

    required property QtObject step

    topPadding: 4

    Text {
        objectName: "missingExtensionDetail"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.step.missingDetail
        textFormat: Text.PlainText
        color: NotchPalette.secondary
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
