import QtQuick
import Nimbril

// The one-line strip of a card that peeks along with another: its source, its figure, its
// line and its status chip at the far end. Everything stays on one line; the line gives way
// first.
Item {
    id: root

    required property peekModel peek
    readonly property bool hasFigure: peek.leadKind === PeekRules.AmountLead || peek.leadKind === PeekRules.NumberLead
    readonly property real statusRoom: peek.hasStatus ? status.implicitWidth + 8 : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: [peek.sourceName, hasFigure ? peek.leadText : "", peek.stripLine,
                      peek.hasStatus ? peek.statusText : ""].filter(t => t !== "").join(", ")

    Row {
        id: leading
        objectName: "peekStripRow"
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -1
        spacing: 8

        PeekGlyph {
            anchors.verticalCenter: parent.verticalCenter
            icon: root.peek.sourceIcon
            tint: root.peek.sourceTint
            size: 11
        }
        Text {
            objectName: "peekStripName"
            anchors.verticalCenter: parent.verticalCenter
            text: root.peek.sourceName
            textFormat: Text.PlainText
            font: Typography.peekStripName
            color: NotchPalette.primary
            maximumLineCount: 1
        }
        Text {
            objectName: "peekStripFigure"
            visible: root.hasFigure
            anchors.verticalCenter: parent.verticalCenter
            text: root.peek.leadText
            textFormat: Text.PlainText
            font: Typography.peekStripValue
            color: root.peek.leadKind === PeekRules.AmountLead ? Tone.color(root.peek.leadTone) : NotchPalette.primary
            maximumLineCount: 1
        }
        Text {
            objectName: "peekStripLine"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - x - root.statusRoom))
            text: root.peek.stripLine
            textFormat: Text.PlainText
            font: Typography.body
            color: NotchPalette.secondary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    PeekStatus {
        id: status
        objectName: "peekStripStatus"
        visible: root.peek.hasStatus
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -1
        peek: root.peek
    }
}
