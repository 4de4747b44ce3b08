import QtQuick
import Nimbril

// A meter card's tile value: the first two meters as compact lines.
Column {
    id: root

    required property vesk vesk

    readonly property var lines: MeterViews.lines(vesk).slice(0, 2)
    readonly property bool dimmed: MeterViews.glance(vesk).dimmed

    spacing: 6

    Repeater {
        model: root.lines
        MeterLine {
            required property var modelData
            width: root.width
            line: modelData
            compact: true
            dimmed: root.dimmed
        }
    }
}
