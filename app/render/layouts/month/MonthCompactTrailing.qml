import QtQuick
import Nimbril

// A month card's glance: today's day of the month.
Text {
    required property vesk vesk

    text: MonthViews.glance(vesk)
    textFormat: Text.PlainText
    font: Typography.compactValue
    color: NotchPalette.primary
}
