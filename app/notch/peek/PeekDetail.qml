import QtQuick
import Nimbril

// The line under a peek's headline: its text, with backticked spans in the code font, or one
// line of code on a chip with its context beside it (the context keeps up to 150 points and the
// chip gives way first), or nothing.
Item {
    id: root

    required property peekModel peek
    readonly property int kind: peek.detailKind
    readonly property real contextRoom: peek.detailContext !== "" ? Math.min(context.implicitWidth, width) : 0

    implicitWidth: {
        if (kind === PeekRules.TextDetail)
            return runs.implicitWidth;
        if (kind === PeekRules.CodeDetail)
            return chip.implicitWidth + (peek.detailContext !== "" ? 8 + context.implicitWidth : 0);
        return 0;
    }
    implicitHeight: kind === PeekRules.CodeDetail ? chip.implicitHeight
                    : kind === PeekRules.TextDetail ? runs.implicitHeight : 0

    Row {
        id: runs
        objectName: "peekDetailText"
        visible: root.kind === PeekRules.TextDetail
        width: root.width
        clip: true
        Repeater {
            model: root.kind === PeekRules.TextDetail ? root.peek.detailRuns : []
            delegate: Text {
                required property var modelData
                required property int index
                objectName: modelData.code ? "peekDetailCode" : "peekDetailWords"
                // The only run of a text without code is cut with an ellipsis at the row's end.
                width: root.peek.detailRuns.length === 1 ? Math.min(implicitWidth, root.width) : implicitWidth
                text: modelData.text
                textFormat: Text.PlainText
                font: modelData.code ? Typography.peekCode : Typography.peekDetail
                color: modelData.code ? NotchPalette.primary : NotchPalette.secondary
                maximumLineCount: 1
                elide: root.peek.detailRuns.length === 1 ? Text.ElideRight : Text.ElideNone
            }
        }
    }

    Rectangle {
        id: chip
        objectName: "peekCodeChip"
        visible: root.kind === PeekRules.CodeDetail
        width: Math.max(0, Math.min(implicitWidth, root.width - (root.contextRoom > 0 ? root.contextRoom + 8 : 0)))
        height: implicitHeight
        implicitWidth: code.implicitWidth + 16
        implicitHeight: code.implicitHeight + 6
        radius: 6
        color: NotchPalette.fillStrong
        Text {
            id: code
            x: 8
            y: 3
            width: Math.max(0, chip.width - 16)
            text: root.peek.detailKind === PeekRules.CodeDetail ? root.peek.detailText : ""
            textFormat: Text.PlainText
            font: Typography.peekCode
            color: NotchPalette.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    CappedWidth {
        id: context
        objectName: "peekCodeContext"
        visible: root.kind === PeekRules.CodeDetail && root.peek.detailContext !== ""
        max: PeekRules.contextCap
        x: chip.width + 8
        width: root.contextRoom
        anchors.verticalCenter: chip.verticalCenter
        Text {
            text: root.peek.detailContext
            textFormat: Text.PlainText
            font: Typography.peekDetail
            color: NotchPalette.tertiary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
