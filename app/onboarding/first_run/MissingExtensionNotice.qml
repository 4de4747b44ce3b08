import QtQuick
import Nimbril

// The connect card's body for a pick whose extension is not installed: that it is not, and
// why none can be put in its place. Nothing here waits: the card offers Skip for Now.
Column {
    id: root
    objectName: "missingExtension"

    required property QtObject step

    spacing: 4
    topPadding: 8

    Text {
        objectName: "missingExtensionTitle"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.step.missingTitle
        textFormat: Text.PlainText
        color: NotchPalette.primary
        font.family: Typography.peekAmount.family
        font.pixelSize: 13
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }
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
