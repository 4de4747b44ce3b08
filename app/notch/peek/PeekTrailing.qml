import QtQuick
import Nimbril

// What a peek shows after its text when it has room for no second button: the figure of a
// sibling card with its own sparkline and caption, else the card's own sparkline, else nothing.
Item {
    id: root

    required property peekModel peek
    readonly property int kind: peek.trailingKind
    readonly property real idealWidth: kind === PeekRules.AsideTrailing ? Math.min(aside.wants, PeekRules.asideCap)
                                                        : kind === PeekRules.SeriesTrailing ? 96 : 0
    // A sparkline keeps its size.
    readonly property real leastWidth: kind === PeekRules.AsideTrailing ? (peek.asideSeries.length > 0 ? 84 : 0)
                                                        : kind === PeekRules.SeriesTrailing ? 96 : 0
    readonly property color seriesColor: {
        const named = root.peek.sourceTint !== "" ? IconTint.color(root.peek.sourceTint) : undefined;
        return named !== undefined ? named : Tone.color(root.peek.seriesTone);
    }

    implicitWidth: idealWidth
    implicitHeight: kind === PeekRules.AsideTrailing ? aside.implicitHeight : kind === PeekRules.SeriesTrailing ? 32 : 0

    Column {
        id: aside
        objectName: "peekAside"
        visible: root.kind === PeekRules.AsideTrailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        spacing: 3
        // The width the aside wants, its widest line.
        readonly property real wants: Math.max(value.implicitWidth, root.peek.asideSeries.length > 0 ? 84 : 0,
                                               caption.implicitWidth)

        Text {
            id: value
            objectName: "peekAsideValue"
            anchors.right: parent.right
            width: Math.min(implicitWidth, parent.width)
            horizontalAlignment: Text.AlignRight
            text: root.peek.asideValue
            textFormat: Text.PlainText
            font: Typography.peekAside
            color: NotchPalette.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Sparkline {
            id: asideLine
            objectName: "peekAsideSparkline"
            visible: root.peek.asideSeries.length > 0
            anchors.right: parent.right
            width: 84
            height: 20
            values: root.peek.asideSeries
            color: Tone.color(Tone.Positive)
        }
        Text {
            id: caption
            objectName: "peekAsideCaption"
            anchors.right: parent.right
            width: Math.min(implicitWidth, parent.width)
            horizontalAlignment: Text.AlignRight
            text: root.peek.asideCaption
            textFormat: Text.PlainText
            font: Typography.caption
            color: NotchPalette.tertiary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
    Sparkline {
        objectName: "peekSparkline"
        visible: root.kind === PeekRules.SeriesTrailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        height: 32
        values: root.kind === PeekRules.SeriesTrailing ? root.peek.series : []
        color: root.seriesColor
    }
}
