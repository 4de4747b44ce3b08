import QtQuick
import Nimbril

// What stands before a peek's headline: a money amount (glowing when positive), a figure with
// its caption, the pet's sprite, a state mark, or nothing. An amount or a figure shrinks down
// to 0.4 of its size, then is cut, and never grows past its cap.
Item {
    id: root

    required property peekModel peek
    readonly property int kind: peek.leadKind
    // An amount or a figure gives its width up before the buttons do; a sprite or a mark keeps it.
    readonly property bool givesWay: kind === PeekRules.AmountLead || kind === PeekRules.NumberLead
    readonly property real idealWidth: {
        switch (kind) {
        case PeekRules.AmountLead:
            return amount.implicitWidth;
        case PeekRules.NumberLead:
            return number.implicitWidth;
        case PeekRules.PipLead:
            return sprite.implicitWidth;
        case PeekRules.MarkLead:
            return mark.implicitWidth;
        }
        return 0;
    }

    implicitWidth: idealWidth
    implicitHeight: {
        switch (kind) {
        case PeekRules.AmountLead:
            return amount.implicitHeight;
        case PeekRules.NumberLead:
            return number.implicitHeight;
        case PeekRules.PipLead:
            return 40;
        case PeekRules.MarkLead:
            return mark.implicitHeight;
        }
        return 0;
    }

    RadialGlow {
        objectName: "peekGlow"
        visible: root.kind === PeekRules.AmountLead && root.peek.leadGlows
        anchors.centerIn: amount
        width: 190
        height: 120
        color: Tone.color(Tone.Positive)
        centerOpacity: 0.28
        radius: 72
    }
    CappedWidth {
        id: amount
        objectName: "peekAmount"
        visible: root.kind === PeekRules.AmountLead
        max: PeekRules.amountCap
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "peekAmountText"
            text: root.peek.leadText
            textFormat: Text.PlainText
            font: Typography.peekAmount
            color: Tone.color(root.peek.leadTone)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(Typography.peekAmount.pixelSize * PeekRules.leastFigureScale)
            maximumLineCount: 1
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }
    CappedWidth {
        id: number
        objectName: "peekNumber"
        visible: root.kind === PeekRules.NumberLead
        max: PeekRules.numberCap
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        Item {
            // The texts' own widths at full size, measured apart: the texts' implicit widths
            // follow the width they are given, which here follows this.
            implicitWidth: Math.ceil(Math.max(figureNatural.advanceWidth,
                                              root.peek.leadCaption !== "" ? captionNatural.advanceWidth : 0))
            implicitHeight: figure.implicitHeight + (root.peek.leadCaption !== "" ? caption.implicitHeight : 0)
            TextMetrics {
                id: figureNatural
                font: Typography.peekNumber
                text: root.peek.leadText
            }
            TextMetrics {
                id: captionNatural
                font: Typography.caption
                text: root.peek.leadCaption
            }
            Text {
                id: figure
                objectName: "peekNumberText"
                width: parent.width
                text: root.peek.leadText
                textFormat: Text.PlainText
                font: Typography.peekNumber
                color: NotchPalette.primary
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(Typography.peekNumber.pixelSize * PeekRules.leastFigureScale)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                id: caption
                objectName: "peekNumberCaption"
                visible: root.peek.leadCaption !== ""
                y: figure.height
                width: parent.width
                text: root.peek.leadCaption
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.tertiary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
    PixelSprite {
        id: sprite
        objectName: "peekPip"
        visible: root.kind === PeekRules.PipLead
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        width: implicitWidth
        name: root.peek.leadText.startsWith("pixel:") ? root.peek.leadText.substring(6) : "pip.cheer"
        tint: {
            const named = root.peek.leadTint !== "" ? IconTint.color(root.peek.leadTint) : undefined;
            return named !== undefined ? named : NotchPalette.primary;
        }
    }
    StateMark {
        id: mark
        objectName: "peekMark"
        visible: root.kind === PeekRules.MarkLead
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.peek.leadState
        size: 30
    }
}
