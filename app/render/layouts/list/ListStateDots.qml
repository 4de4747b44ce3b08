import QtQuick
import Nimbril

// The coloured state glyphs beside a list's glance value; `dots` are ListViews' {symbol, color}.
// The value beside them carries the meaning, so they are hidden from accessibility.
Row {
    id: root

    property var dots: []
    property real size: 7

    visible: dots.length > 0
    Accessible.ignored: true

    Repeater {
        model: root.dots
        SymbolImage {
            required property var modelData
            objectName: "stateDot"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            symbol: modelData.symbol
            color: modelData.color
            size: root.size
        }
    }
}
