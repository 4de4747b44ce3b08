import QtQuick
import Nimbril

// A card's facts under its content: on one line, cells 20 points apart, when that fits the
// width; else rows of `columns` equal cells, 12 points apart across and 4 down, a short row
// keeping one empty slot so its cells stay as wide as those above. No facts, nothing drawn.
Item {
    id: root

    property var facts: []
    property int columns: 2

    readonly property int count: facts ? facts.length : 0
    readonly property bool oneLine: line.implicitWidth <= width

    implicitWidth: line.implicitWidth
    implicitHeight: count === 0 ? 0 : oneLine ? line.implicitHeight : wrapped.implicitHeight
    visible: count > 0

    // Cells are made per position and read their fact, so a changed value keeps its cell and
    // cross-fades.
    Row {
        id: line
        objectName: "factsLine"
        visible: root.oneLine
        spacing: 20

        Repeater {
            model: root.count
            FactCell {
                required property int index
                fact: root.facts[index]
            }
        }
    }

    Column {
        id: wrapped
        objectName: "factsRows"
        visible: !root.oneLine
        width: root.width
        spacing: 4

        Repeater {
            model: FactsLayout.rows(root.count, root.columns)
            Row {
                id: factsRow
                required property var modelData
                readonly property real slot: FactsLayout.slotWidth(modelData.slotCount, root.width)
                spacing: 12

                Repeater {
                    model: factsRow.modelData.count
                    FactCell {
                        required property int index
                        fact: root.facts[factsRow.modelData.first + index]
                        stretches: true
                        width: factsRow.slot
                    }
                }
            }
        }
    }
}
