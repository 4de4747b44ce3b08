import QtQuick
import Nimbril

// A checklist's value on a tile: "Done" once everything is done, else the open items and
// "left". The tile gives the font and colour of the value.
Item {
    id: root

    required property vesk vesk
    property font font: Typography.tileValue
    property color color: NotchPalette.primary

    readonly property checklistShown shown: ChecklistViews.shown(vesk)

    objectName: "checklistTileValue"
    implicitWidth: shown.allDone ? done.implicitWidth : number.implicitWidth + 4 + left.implicitWidth
    implicitHeight: number.implicitHeight

    Text {
        id: done
        visible: root.shown.allDone
        text: qsTr("Done")
        font: root.font
        color: root.color
        textFormat: Text.PlainText
    }
    Text {
        id: number
        visible: !root.shown.allDone
        text: root.shown.openCount
        font: root.font
        color: root.color
        textFormat: Text.PlainText
    }
    Text {
        id: left
        visible: !root.shown.allDone
        x: number.implicitWidth + 4
        anchors.baseline: number.baseline
        text: qsTr("left")
        font: Typography.caption
        color: NotchPalette.tertiary
        textFormat: Text.PlainText
    }
}
