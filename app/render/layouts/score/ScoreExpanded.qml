import QtQuick
import Nimbril

// A score card in the open panel: as a row (style 0), its title and detail with the scores at
// the end; as a hero (style 1), the board of the first two sides with their names, the period
// and clock (or a dimmed card's update time), the latest event, its facts and its buttons.
Item {
    id: root

    required property vesk vesk
    property int style: 0

    readonly property bool isRow: style === 0
    readonly property scoreExpandedLook look: ScoreViews.expanded(vesk, isRow, ViewEnvironment.rowIsHovering,
                                                                  ViewEnvironment.listDensity)

    implicitWidth: form.item ? form.item.implicitWidth : 0
    implicitHeight: form.item ? form.item.implicitHeight : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: look.spoken

    Loader {
        id: form
        width: root.width
        sourceComponent: root.isRow ? row : hero
    }

    Component {
        id: row
        ExpandedRowForm {
            vesk: root.vesk
            look: root.look
            buttons: root.look.actions
            trailing: ScoreRowTrailing {
                vesk: root.vesk
            }
        }
    }

    // A side's name, with the active dot before it, dimmed beside the leading side.
    component NameLabel: Row {
        id: label
        required property var side
        spacing: 2
        opacity: side.opacity
        baselineOffset: nameText.y + nameText.baselineOffset

        Rectangle {
            visible: label.side.showsActiveDot
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: NotchPalette.primary
        }
        Text {
            id: nameText
            objectName: "sideName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 150 - (label.side.showsActiveDot ? 8 : 0))
            text: label.side.name
            textFormat: Text.PlainText
            font: Typography.label
            color: NotchPalette.secondary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    component Board: Item {
        id: board
        readonly property var first: root.look.sides[0]
        readonly property var second: root.look.sides.length > 1 ? root.look.sides[1] : undefined
        // Every piece stands on the big digits' baseline.
        readonly property real digitsBaseline: firstScore.baselineOffset

        implicitWidth: line.implicitWidth
        implicitHeight: firstScore.implicitHeight

        Row {
            id: line
            spacing: 12

            Row {
                spacing: 4
                NameLabel {
                    objectName: "firstName"
                    side: board.first
                    y: board.digitsBaseline - baselineOffset
                }
                ScoreDigits {
                    id: firstScore
                    objectName: "firstScore"
                    score: board.first.score
                    font: Typography.heroValue
                    color: root.look.scoreColor
                }
            }

            Text {
                text: "\u2013"
                font: Typography.heroValue
                color: NotchPalette.secondary
            }

            Row {
                visible: board.second !== undefined
                spacing: 4
                ScoreDigits {
                    objectName: "secondScore"
                    score: board.second !== undefined ? board.second.score : ""
                    font: Typography.heroValue
                    color: root.look.scoreColor
                }
                NameLabel {
                    objectName: "secondName"
                    side: board.second !== undefined ? board.second : board.first
                    y: board.digitsBaseline - baselineOffset
                }
            }

            Text {
                objectName: "missingSide"
                visible: board.second === undefined
                text: "\u2014"
                font: Typography.heroValue
                color: NotchPalette.tertiary
            }
        }
    }

    Component {
        id: hero
        Column {
            spacing: 6

            HeroHeader {
                vesk: root.vesk
            }

            Loader {
                objectName: "scoreBoard"
                width: parent.width
                sourceComponent: root.look.sideCount > 0 ? board : boardTitle
            }

            RelativeTimeText {
                objectName: "scoreUpdated"
                visible: root.look.dimmed
                date: root.vesk.receivedAt
                prefix: qsTr("Updated ")
                font: Typography.caption
                color: NotchPalette.tertiary
            }

            Text {
                objectName: "scoreMeta"
                visible: !root.look.dimmed && root.look.metaLine !== undefined
                width: parent.width
                text: root.look.metaLine !== undefined ? root.look.metaLine : ""
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.secondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Text {
                objectName: "scoreEvent"
                visible: root.look.event !== undefined
                width: parent.width
                text: root.look.event !== undefined ? root.look.event : ""
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.secondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }

            Item {
                visible: !ViewEnvironment.heroFactsBelow && root.vesk.facts.length > 0
                width: parent.width
                implicitHeight: facts.implicitHeight + 2
                height: implicitHeight

                FactsGrid {
                    id: facts
                    objectName: "scoreFacts"
                    y: 2
                    width: parent.width
                    facts: root.vesk.facts
                    columns: 2
                }
            }

            ActionBar {
                objectName: "scoreActions"
                visible: root.look.actions.length > 0
                width: parent.width
                vesk: root.vesk
                actions: root.look.actions
                shortcuts: true
            }
        }
    }

    Component {
        id: board
        Board {}
    }

    Component {
        id: boardTitle
        Text {
            objectName: "scoreTitle"
            text: root.vesk.title
            textFormat: Text.PlainText
            font: Typography.title
            color: NotchPalette.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
