import QtQuick
import Nimbril

// A heading of the search page's results, shown upper-cased.
Item {
    id: root

    required property string text

    implicitHeight: label.implicitHeight + 8

    Text {
        id: label
        x: 6
        y: 6
        width: parent.width - 12
        text: root.text
        font.family: Typography.micro.family
        font.pixelSize: Typography.micro.pixelSize
        font.weight: Typography.micro.weight
        font.hintingPreference: Font.PreferNoHinting
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 0.6
        color: NotchPalette.tertiary
        textFormat: Text.PlainText
    }
}
