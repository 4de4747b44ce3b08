import QtQuick
import Nimbril

// A peek's state chip: its symbol, or a 7-point dot without one, and its text, all in the
// status's tone colour, on one line.
Row {
    id: root

    required property peekModel peek
    readonly property color tone: Tone.color(peek.statusTone)

    spacing: 5

    SymbolImage {
        objectName: "peekStatusSymbol"
        visible: root.peek.statusSymbol !== ""
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.peek.statusSymbol
        size: Typography.peekMark.pixelSize
        color: root.tone
    }
    Rectangle {
        objectName: "peekStatusDot"
        visible: root.peek.statusSymbol === ""
        anchors.verticalCenter: parent.verticalCenter
        width: 7
        height: 7
        radius: 3.5
        color: root.tone
    }
    Text {
        objectName: "peekStatusText"
        anchors.verticalCenter: parent.verticalCenter
        text: root.peek.statusText
        textFormat: Text.PlainText
        font: Typography.peekStatus
        color: root.tone
        maximumLineCount: 1
    }
}
