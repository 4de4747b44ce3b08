import QtQuick
import Nimbril

// A checklist's glance beside the closed notch and in search rows: the next open item, the
// number of open items, or a checkmark once everything is done.
Item {
    id: root

    required property vesk vesk
    // The ear chip's style (a ChipStyle value); anything else means no chip.
    property int style: -1

    readonly property checklistShown shown: ChecklistViews.shown(vesk)
    readonly property int kind: ChecklistViews.glanceKind(vesk, style)
    readonly property Item drawn: kind === ChecklistViews.AllDone ? allDone
                                  : kind === ChecklistViews.OpenCount ? count : nextLine

    objectName: "checklistCompactTrailing"
    implicitWidth: drawn.implicitWidth
    implicitHeight: drawn.implicitHeight

    SymbolImage {
        id: allDone
        objectName: "glanceAllDone"
        visible: root.kind === ChecklistViews.AllDone
        anchors.verticalCenter: parent.verticalCenter
        symbol: "checkmark"
        size: 11
        color: NotchPalette.secondary
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("All done")
    }

    Text {
        id: count
        objectName: "glanceCount"
        visible: root.kind === ChecklistViews.OpenCount
        anchors.verticalCenter: parent.verticalCenter
        text: root.shown.openCount
        font: Typography.compactValue
        color: NotchPalette.primary
        textFormat: Text.PlainText
    }

    Row {
        id: nextLine
        objectName: "glanceNext"
        visible: root.kind === ChecklistViews.NextTitle || root.kind === ChecklistViews.NextTitleWithCircle
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Rectangle {
            objectName: "glanceCircle"
            visible: root.kind === ChecklistViews.NextTitleWithCircle
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 5
            color: "transparent"
            border.width: 1.25
            border.color: NotchPalette.secondary
        }
        Text {
            objectName: "glanceTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.shown.hasNext ? ChecklistViews.shortTitle(root.shown.nextTitle) : ""
            font: Typography.compactLabel
            color: NotchPalette.primary
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
    }
}
