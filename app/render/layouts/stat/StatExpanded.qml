import QtQuick
import Nimbril

// A stat card in the open panel: as a row (style 0), its title and detail with its value at the
// end; as a hero (style 1), the big value with its change and a sparkline of its series, its
// facts and its buttons. A blank value makes the title or subtitle the headline.
Item {
    id: root

    required property vesk vesk
    property int style: 0

    readonly property bool isRow: style === 0
    readonly property statExpandedLook look: StatViews.expanded(vesk, isRow, ViewEnvironment.rowIsHovering,
                                                                ViewEnvironment.listDensity,
                                                                ViewEnvironment.heroNamesItself)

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
            trailing: StatRowTrailing {
                vesk: root.vesk
            }
        }
    }

    Component {
        id: hero
        Column {
            spacing: 6

            Item {
                objectName: "statTop"
                width: parent.width
                implicitHeight: Math.max(texts.implicitHeight, root.look.showsSparkline ? sparkline.height : 0)
                height: implicitHeight

                Column {
                    id: texts
                    anchors.bottom: parent.bottom
                    width: parent.width - (root.look.showsSparkline ? sparkline.width + 16 : 0)
                    spacing: 4

                    Row {
                        objectName: "statNaming"
                        visible: root.look.header === StatViews.NamingHeader
                        spacing: 4

                        VeskIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            vesk: root.vesk
                            size: root.look.blank ? 14 : 11
                            badge: root.look.blank
                            showsState: true
                        }
                        Text {
                            objectName: "statTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.vesk.title
                            textFormat: Text.PlainText
                            font: root.look.blank ? Typography.rowValue : Typography.label
                            color: root.look.blank ? root.look.valueColor : NotchPalette.secondary
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }

                    Text {
                        objectName: "statHeadline"
                        visible: root.look.header === StatViews.SubtitleHeader
                        width: parent.width
                        text: root.look.subtitle
                        textFormat: Text.PlainText
                        font: Typography.rowValue
                        color: root.look.valueColor
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }

                    Row {
                        objectName: "statValueLine"
                        visible: root.look.showsValueLine
                        spacing: 2

                        ValueText {
                            objectName: "statValue"
                            anchors.verticalCenter: parent.verticalCenter
                            value: root.look.value
                            density: ValueTexts.Regular
                            font: Typography.heroValue
                            color: root.look.valueColor
                        }
                        StateMark {
                            anchors.verticalCenter: parent.verticalCenter
                            veskState: root.vesk.state
                            size: 16
                        }
                    }

                    RelativeTimeText {
                        objectName: "statUpdated"
                        visible: root.look.footer === StatViews.UpdatedFooter
                        date: root.vesk.receivedAt
                        prefix: qsTr("Updated ")
                        font: Typography.caption
                        color: NotchPalette.tertiary
                        maximumLineCount: 1
                    }

                    Row {
                        objectName: "statChange"
                        visible: root.look.footer === StatViews.ChangeFooter
                        spacing: 4

                        TrendArrow {
                            objectName: "statArrow"
                            anchors.verticalCenter: parent.verticalCenter
                            trend: root.look.trend
                            upIsGood: root.look.upIsGood
                            size: Typography.caption.pixelSize
                        }
                        Text {
                            objectName: "statChangeText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.look.changeText
                            textFormat: Text.PlainText
                            font: Typography.caption
                            color: root.look.changeColor
                            maximumLineCount: 1
                        }
                    }

                    Text {
                        objectName: "statFooterSubtitle"
                        visible: root.look.footer === StatViews.SubtitleFooter
                        width: parent.width
                        text: root.look.subtitle
                        textFormat: Text.PlainText
                        font: Typography.caption
                        color: NotchPalette.secondary
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }

                Sparkline {
                    id: sparkline
                    objectName: "statSparkline"
                    visible: root.look.showsSparkline
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: 132
                    height: 44
                    values: root.look.series
                    color: root.look.sparklineColor
                }
            }

            Item {
                visible: !ViewEnvironment.heroFactsBelow && root.vesk.facts.length > 0
                width: parent.width
                implicitHeight: facts.implicitHeight + 2
                height: implicitHeight

                FactsGrid {
                    id: facts
                    objectName: "statFacts"
                    y: 2
                    width: parent.width
                    facts: root.vesk.facts
                    columns: 2
                }
            }

            ActionBar {
                objectName: "statActions"
                visible: root.look.actions.length > 0
                width: parent.width
                vesk: root.vesk
                actions: root.look.actions
                shortcuts: true
            }
        }
    }
}
