import QtQuick
import QtQuick.Layouts

// A word with a 6 × 6 dot before it. Only the dot takes the colour; an empty word keeps the dot.
RowLayout {
    id: badge

    property string label
    // "secondary", "green", "orange" or "red".
    property string tone: "secondary"

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        objectName: "badgeDot"
        Layout.preferredWidth: 6
        Layout.preferredHeight: 6
        radius: 3
        color: badge.tone === "green" ? "#34c759"
             : badge.tone === "orange" ? "#ff9500"
             : badge.tone === "red" ? "#ff3b30"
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
