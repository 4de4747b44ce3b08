import QtQuick
import Nimbril

// The 84-point row in the middle of a peek: the lead, the headline over its detail, a trailing
// figure or sparkline when there is no second button, and the buttons at the end. A row too
// narrow for all of them shortens the text first, then the figure, the buttons last.
Item {
    id: root

    required property vesk vesk
    required property peekModel peek
    readonly property bool showsTrailing: !peek.hasSecondary && trailing.idealWidth > 0
    readonly property peekHeroWidths widths: PeekRules.heroWidths(width, lead.idealWidth, lead.givesWay,
                                                                  showsTrailing ? trailing.idealWidth : 0,
                                                                  showsTrailing ? trailing.leastWidth : 0,
                                                                  buttons.implicitWidth)

    Item {
        id: row
        width: root.width
        // Inset at the bottom, so the row sits a little above the shape's rounded foot.
        height: Math.max(0, root.height - 8)

        PeekLead {
            id: lead
            objectName: "peekLead"
            peek: root.peek
            width: root.widths.lead
            height: implicitHeight
            anchors.verticalCenter: parent.verticalCenter
        }

        Column {
            id: column
            objectName: "peekTextColumn"
            x: lead.width > 0 ? lead.width + PeekRules.spacing : 0
            width: root.widths.column
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            Accessible.role: Accessible.StaticText
            Accessible.name: root.peek.detailKind === PeekRules.NoDetail ? root.peek.headline
                                                             : root.peek.headline + ", " + root.peek.detailText

            Text {
                objectName: "peekHeadline"
                width: parent.width
                text: root.peek.headline
                textFormat: Text.PlainText
                font: Typography.peekHeadline
                color: NotchPalette.primary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            PeekDetail {
                objectName: "peekDetail"
                visible: root.peek.detailKind !== PeekRules.NoDetail
                width: parent.width
                height: implicitHeight
                peek: root.peek
            }
        }

        PeekTrailing {
            id: trailing
            objectName: "peekTrailing"
            visible: root.showsTrailing
            peek: root.peek
            x: column.x + column.width + PeekRules.spacing
            width: root.widths.trailing
            height: implicitHeight
            anchors.verticalCenter: parent.verticalCenter
        }

        PeekButtons {
            id: buttons
            objectName: "peekButtons"
            vesk: root.vesk
            peek: root.peek
            x: row.width - width
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
