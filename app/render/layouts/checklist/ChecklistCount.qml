import QtQuick
import Nimbril

// The trailing count of a checklist's row and card: the open items and "left", a checkmark
// once everything is done, nothing for an empty list.
Item {
    id: root

    // A checklist as ChecklistViews.shown gives it.
    required property checklistShown content

    objectName: "checklistCount"
    visible: content.hasItems
    implicitWidth: !content.hasItems ? 0 : content.allDone ? check.implicitWidth : left.x + left.implicitWidth
    implicitHeight: !content.hasItems ? 0 : content.allDone ? check.implicitHeight : number.implicitHeight

    Text {
        id: number
        objectName: "countNumber"
        visible: !root.content.allDone
        text: root.content.openCount
        font: Typography.rowValue
        color: NotchPalette.primary
        textFormat: Text.PlainText
    }
    Text {
        id: left
        visible: !root.content.allDone
        x: number.implicitWidth + 3
        anchors.baseline: number.baseline
        text: qsTr("left")
        font: Typography.caption
        color: NotchPalette.tertiary
        textFormat: Text.PlainText
    }
    SymbolImage {
        id: check
        objectName: "countAllDone"
        visible: root.content.allDone
        symbol: "checkmark"
        size: 12
        color: NotchPalette.secondary
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("All done")
    }
}
