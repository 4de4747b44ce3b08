import QtQuick
import QtQuick.Controls.Fusion

// A status in a small rounded capsule, tinted by its tone.
Label {
    id: badge

    property string tone: "secondary"
    readonly property color toneColor: tone === "green" ? "#28a745" : tone === "orange" ? "#e8890c"
                                     : tone === "red" ? "#d93b30" : palette.placeholderText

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
