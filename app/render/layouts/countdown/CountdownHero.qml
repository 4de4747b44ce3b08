import QtQuick
import Nimbril

// A countdown's hero: the target's time with the time left and a ring, or a headline for a
// countdown to an end, or a timer's clock hero; then the facts and the buttons.
Column {
    id: root

    required property vesk vesk
    required property countdownLook look
    readonly property bool namesItself: ViewEnvironment.heroNamesItself
    readonly property bool hasMark: VeskState.markSymbol(vesk.state) !== ""

    objectName: "countdownHero"
    spacing: 6

    Loader {
        width: root.width
        sourceComponent: root.look.timer ? timerHero : countdownTop
    }

    Item {
        visible: !ViewEnvironment.heroFactsBelow && root.vesk.facts.length > 0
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
        visible: root.look.actions.length > 0
        width: root.width
        vesk: root.vesk
        actions: root.look.actions
        shortcuts: true
    }

    Component {
        id: heroHeader
        Row {
            objectName: "countdownHeroHeader"
            spacing: 4
            VeskIcon {
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                size: 11
                badge: false
                showsState: false
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.vesk.title
                font: Typography.label
                color: NotchPalette.secondary
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }

    Component {
        id: countdownTop
        Item {
            implicitHeight: Math.max(column.implicitHeight, ring.visible ? ring.height : 0)
            Loader {
                id: column
                anchors.bottom: parent.bottom
                width: parent.width - (ring.visible ? ring.width + 16 : 0)
                sourceComponent: root.look.endsAtTarget ? endingHeadline : countdownColumn
            }
            CountdownRing {
                id: ring
                visible: !root.look.closed
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                target: root.look.target
                startedAt: root.look.startedAt
                dimmed: root.look.dimmed
            }
        }
    }

    Component {
        id: countdownColumn
        CountdownColumn {
            vesk: root.vesk
            look: root.look
            header: root.namesItself ? heroHeader : null
        }
    }

    Component {
        id: endingHeadline
        CountdownEndingHeadline {
            vesk: root.vesk
            look: root.look
            header: root.namesItself ? heroHeader : null
        }
    }

    Component {
        id: timerHero
        ClockHero {
            facts: root.look.facts
            dimmedSince: root.look.dimmed ? root.vesk.receivedAt : undefined
            header: root.namesItself ? heroHeader : null
            digits: Row {
                spacing: 6
                TimerClockText {
                    anchors.verticalCenter: parent.verticalCenter
                    target: root.look.target
                    pausedRemaining: root.look.pausedRemaining
                    font: Typography.heroValue
                    color: root.look.dimmed ? NotchPalette.secondary
                         : root.look.pausedRemaining === undefined || root.vesk.state === VeskState.Idle
                           ? NotchPalette.primary : NotchPalette.secondary
                }
                PausedGlyph {
                    visible: root.look.frozen === false
                    anchors.verticalCenter: parent.verticalCenter
                    size: 14
                }
                StateMark {
                    visible: root.look.frozen !== false && root.hasMark
                    anchors.verticalCenter: parent.verticalCenter
                    veskState: root.vesk.state
                    size: 16
                }
            }
            line: TimerLine {
                target: root.look.target
                startedAt: root.look.startedAt
                pausedRemaining: root.look.pausedRemaining
                dimmed: root.look.dimmed
                visible: root.look.startedAt !== undefined && root.vesk.state !== VeskState.Idle
            }
        }
    }
}
