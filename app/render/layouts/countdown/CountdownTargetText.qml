import QtQuick
import Nimbril

// The target's time of day in large digits, its day period ("PM") beside it in a smaller font.
Row {
    id: root

    required property real target
    property color foreground: NotchPalette.primary
    readonly property countdownDateParts parts: Countdowns.dateParts(target)

    objectName: "countdownTarget"
    spacing: 2

    Text {
        id: clock
        objectName: "countdownTargetClock"
        text: root.parts.clock
        font: Typography.heroValue
        color: root.foreground
        textFormat: Text.PlainText
        maximumLineCount: 1
    }
    Text {
        objectName: "countdownTargetMeridiem"
        visible: text !== ""
        anchors.baseline: clock.baseline
        text: root.parts.meridiem
        font: Typography.label
        color: NotchPalette.secondary
        textFormat: Text.PlainText
        maximumLineCount: 1
    }
}
