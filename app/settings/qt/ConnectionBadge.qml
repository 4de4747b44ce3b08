import QtQuick
import QtQuick.Controls.Fusion
import Nimbril

// A status in a small rounded capsule, tinted by its tone.
Label {
    id: badge

    property int tone: BadgeTone.Secondary
    readonly property color toneColor: tone === BadgeTone.Green ? "#28a745" : tone === BadgeTone.Orange ? "#e8890c"
                                     : tone === BadgeTone.Red ? "#d93b30" : palette.placeholderText

    font.pixelSize: 11
    font.weight: Font.Medium
    color: toneColor
    leftPadding: 7
    rightPadding: 7
    topPadding: 2
    bottomPadding: 2
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(badge.toneColor.r, badge.toneColor.g, badge.toneColor.b, 0.14)
    }
}
