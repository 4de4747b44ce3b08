import QtQuick
import Nimbril

// A month's header over its grid, at the size of seven cells; `next` draws the month after
// the card's, without step buttons.
Column {
    id: root

    required property vesk vesk
    property bool next: false
    required property size cellSize

    signal step(string id)
    signal picked(string key)

    spacing: 4

    MonthHeader {
        width: 7 * root.cellSize.width
        vesk: root.vesk
        next: root.next
        steps: !root.next
        onStep: id => root.step(id)
    }
    MonthGrid {
        objectName: root.next ? "followingGrid" : "monthGrid"
        vesk: root.vesk
        next: root.next
        cellSize: root.cellSize
        onPicked: key => root.picked(key)
    }
}
