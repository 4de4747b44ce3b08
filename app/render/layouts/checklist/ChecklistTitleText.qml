import QtQuick
import Nimbril

// An item's title on one line, struck through with a line of its own colour once done.
Text {
    id: root

    property bool struck: false

    font: Typography.body
    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight

    Rectangle {
        objectName: "strikeLine"
        visible: root.struck
        x: 0
        y: Math.round(root.baselineOffset * 0.65)
        width: Math.min(root.contentWidth, root.width)
        height: 1
        color: root.color
    }
}
