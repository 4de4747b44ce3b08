import QtQuick
import QtQuick.Layouts
import Nimbril

// A word with a 6 × 6 dot before it. Only the dot takes the colour; an empty word keeps the dot.
RowLayout {
    id: badge

    property string label
    property int tone: BadgeTone.Secondary

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        objectName: "badgeDot"
        Layout.preferredWidth: 6
        Layout.preferredHeight: 6
        radius: 3
        color: badge.tone === BadgeTone.Green ? "#34c759"
             : badge.tone === BadgeTone.Orange ? "#ff9500"
             : badge.tone === BadgeTone.Red ? "#ff3b30"
             : badge.palette.placeholderText
    }
    Text {
        objectName: "badgeLabel"
        visible: badge.label.length > 0
        text: badge.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: badge.palette.placeholderText
    }
}
