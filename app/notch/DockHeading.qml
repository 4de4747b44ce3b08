import QtQuick
import Nimbril

// A heading of the editor dock's list, shown upper-cased.
Text {
    leftPadding: 6
    rightPadding: 6
    topPadding: 8
    bottomPadding: 2
    font.family: Typography.micro.family
    font.pixelSize: Typography.micro.pixelSize
    font.weight: Typography.micro.weight
    font.hintingPreference: Font.PreferNoHinting
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.6
    color: NotchPalette.tertiary
    textFormat: Text.PlainText
}
