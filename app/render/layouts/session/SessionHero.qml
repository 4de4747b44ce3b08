import QtQuick
import Nimbril

// A session card opened in the panel: a stopwatch's clock frame, an agent's question at
// 17 points, the large running clock with the activity under it, or, dimmed, the activity with
// when it was last heard of; then the facts unless the host shows them, and every action.
Column {
    id: root

    required property vesk vesk
    readonly property sessionLook look: SessionViews.look(vesk)
    readonly property bool namesItself: ViewEnvironment.heroNamesItself
    readonly property bool factsBelow: ViewEnvironment.heroFactsBelow
    readonly property var actions: ActionBars.allActions(vesk)
    readonly property bool hasHeader: namesItself || look.agent !== undefined
    readonly property color textColor: look.dimmed ? NotchPalette.secondary : NotchPalette.primary

    objectName: "sessionHero"
    spacing: 6

    Component {
        id: sessionHeader
        Row {
            objectName: "sessionHeroHeader"
            spacing: 4
            VeskIcon {
                visible: root.namesItself
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                size: 11
            }
            Text {
                visible: root.namesItself
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.heroTitle
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.secondary
                maximumLineCount: 1
            }
            Text {
                visible: root.look.agent !== undefined
                anchors.verticalCenter: parent.verticalCenter
                text: visible ? (root.namesItself ? "\u00b7 " : "") + root.look.agent : ""
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.tertiary
                maximumLineCount: 1
            }
        }
    }

    Component {
        id: elapsedRow
        Row {
            spacing: 6
            SessionElapsedText {
                objectName: "sessionHeroClock"
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                cadence: SessionViews.Second
                style: SessionViews.Regular
                font: Typography.heroValue
                color: root.look.paused ? NotchPalette.secondary : NotchPalette.primary
            }
            Loader {
                active: root.look.paused
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: PausedGlyph { size: 14 }
            }
            StateMark {
                visible: !root.look.paused && symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                veskState: root.look.state
                size: 16
            }
        }
    }

    Component {
        id: meta
        Row {
            spacing: 4
            StateMark {
                anchors.verticalCenter: parent.verticalCenter
                veskState: root.look.state
                size: 12
            }
            RelativeTimeText {
                visible: root.look.dimmed
                anchors.verticalCenter: parent.verticalCenter
                date: root.vesk.receivedAt
                prefix: qsTr("Updated ")
                font: Typography.caption
                color: NotchPalette.tertiary
            }
            SessionElapsedText {
                visible: !root.look.dimmed
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                cadence: SessionViews.Minute
                style: SessionViews.Compact
                font: Typography.caption
                color: NotchPalette.tertiary
            }
        }
    }

    // A: the stopwatch's clock frame.
    Loader {
        active: root.look.block === SessionViews.Stopwatch
        visible: active
        width: root.width
        sourceComponent: ClockHero {
            width: root.width
            facts: root.look.facts
            dimmedSince: root.look.dimmed ? root.vesk.receivedAt : undefined
            header: root.hasHeader ? sessionHeader : null
            digits: elapsedRow
            line: null
        }
    }

    // B, C and D: the header, then the question, the clock or the activity.
    Loader {
        active: root.hasHeader && root.look.block !== SessionViews.Stopwatch
        visible: active
        sourceComponent: sessionHeader
    }

    SessionActivityText {
        objectName: "sessionQuestion"
        visible: root.look.block === SessionViews.Question
        width: root.width
        text: visible ? root.look.subtitle : ""
        font: Typography.heroQuestion
        fontSize: 17
        color: root.textColor
        maxLines: 3
    }

    Loader {
        active: root.look.block === SessionViews.Live
        visible: active
        sourceComponent: elapsedRow
    }

    SessionActivityText {
        objectName: "sessionActivity"
        visible: (root.look.block === SessionViews.Live || root.look.block === SessionViews.Dimmed) && root.look.subtitle !== undefined
        width: root.width
        text: visible ? root.look.subtitle : ""
        font: Typography.rowValue
        fontSize: 14
        color: root.textColor
        maxLines: 2
    }

    Loader {
        active: root.look.block === SessionViews.Question || root.look.block === SessionViews.Dimmed
        visible: active
        sourceComponent: meta
    }

    Item {
        visible: !root.factsBelow && facts.count > 0
        width: root.width
        height: facts.implicitHeight + 2
        FactsGrid {
            id: facts
            y: 2
            width: parent.width
            facts: root.vesk.facts
            columns: 2
        }
    }

    ActionBar {
        visible: root.actions.length > 0
        width: root.width
        vesk: root.vesk
        actions: root.actions
        shortcuts: true
    }
}
