import QtQuick
import Nimbril

// A score card's glance beside the closed notch: "HOM 98 – 101 AWY · 2:31", giving up the codes
// first, then the time, then shrinking to 72 % to fit its width. One side shows its code and
// score; none shows the title. A stale or offline card adds its state's mark.
Item {
    id: root

    required property vesk vesk

    readonly property scoreGlance look: ScoreViews.glance(vesk)
    readonly property color ink: look.dimmed ? NotchPalette.tertiary : NotchPalette.primary
    readonly property bool marks: look.dimmed && VeskState.markSymbol(look.state) !== ""
    readonly property real markWidth: marks ? mark.width + 2 : 0

    implicitWidth: (glance.item ? glance.item.implicitWidth : 0) + markWidth
    implicitHeight: Math.max(glance.item ? glance.item.implicitHeight : 0, marks ? mark.height : 0)

    // One line of two sides, with or without the codes and the time.
    component Line: Row {
        id: line
        property bool showsCodes: true
        property bool showsTime: true
        spacing: 2

        Text {
            visible: line.showsCodes
            anchors.verticalCenter: parent.verticalCenter
            text: root.look.sides[0].glanceCode
            opacity: root.look.sides[0].opacity
            textFormat: Text.PlainText
            font: Typography.compactValue
            color: root.ink
        }
        ScoreDigits {
            anchors.verticalCenter: parent.verticalCenter
            score: root.look.sides[0].score
            font: Typography.compactValue
            color: root.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2013"
            opacity: 0.6
            font: Typography.compactValue
            color: root.ink
        }
        ScoreDigits {
            anchors.verticalCenter: parent.verticalCenter
            score: root.look.sides[1].score
            font: Typography.compactValue
            color: root.ink
        }
        Text {
            visible: line.showsCodes
            anchors.verticalCenter: parent.verticalCenter
            text: root.look.sides[1].glanceCode
            opacity: root.look.sides[1].opacity
            textFormat: Text.PlainText
            font: Typography.compactValue
            color: root.ink
        }
        Text {
            visible: line.showsTime && root.look.time !== undefined
            anchors.verticalCenter: parent.verticalCenter
            text: "\u00b7"
            opacity: 0.5
            font: Typography.compactValue
            color: root.ink
        }
        Text {
            visible: line.showsTime && root.look.time !== undefined
            anchors.verticalCenter: parent.verticalCenter
            text: root.look.time !== undefined ? root.look.time : ""
            opacity: 0.75
            textFormat: Text.PlainText
            font: Typography.compactValue
            color: root.ink
        }
    }

    Loader {
        id: glance
        objectName: "scoreGlance"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - root.markWidth)
        sourceComponent: root.look.sideCount >= 2 ? both : root.look.sideCount === 1 ? one : title
    }

    StateMark {
        id: mark
        objectName: "glanceMark"
        visible: root.marks
        x: root.width - width
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.look.state
        size: 11
    }

    Component {
        id: both
        FirstThatFits {
            objectName: "scoreVariants"
            Line {
                id: full
                objectName: "scoreWithCodes"
            }
            Line {
                objectName: "scoreWithTime"
                showsCodes: false
            }
            Item {
                id: shrunk
                objectName: "scoreShrunk"
                readonly property real fit: Math.max(0.72, Math.min(1, width / Math.max(1, bare.implicitWidth)))
                implicitWidth: bare.implicitWidth
                implicitHeight: bare.implicitHeight
                Line {
                    id: bare
                    objectName: "scoreBare"
                    showsCodes: false
                    showsTime: false
                    scale: shrunk.fit
                    transformOrigin: Item.Left
                }
            }
        }
    }

    Component {
        id: one
        Row {
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.sides[0].glanceCode
                textFormat: Text.PlainText
                font: Typography.compactValue
                color: root.ink
            }
            ScoreDigits {
                anchors.verticalCenter: parent.verticalCenter
                score: root.look.sides[0].score
                font: Typography.compactValue
                color: root.ink
            }
        }
    }

    Component {
        id: title
        Text {
            text: root.look.title
            textFormat: Text.PlainText
            font: Typography.compactValue
            color: root.ink
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
