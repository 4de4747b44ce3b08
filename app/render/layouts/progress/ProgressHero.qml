import QtQuick
import Nimbril

// A progress card opened in the panel: the pipeline as a stepper, else the large value over a
// bar; under it the description with the elapsed and remaining times (or when it was last
// updated, for a dimmed card), the facts unless the host shows them, and every action.
Column {
    id: root

    required property vesk vesk
    readonly property progressLook look: ProgressViews.look(vesk)
    readonly property bool namesItself: ViewEnvironment.heroNamesItself
    readonly property bool factsBelow: ViewEnvironment.heroFactsBelow
    readonly property var actions: ActionBars.allActions(vesk)
    readonly property color valueColor: look.dimmed ? NotchPalette.secondary : NotchPalette.primary

    objectName: "progressHero"
    spacing: 6

    Component {
        id: header
        Row {
            spacing: 4
            VeskIcon {
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                size: 11
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.vesk.title
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.secondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    Component {
        id: footer
        Column {
            spacing: 2
            RelativeTimeText {
                visible: root.look.dimmed
                date: root.vesk.receivedAt
                prefix: qsTr("Updated ")
                font: Typography.caption
                color: NotchPalette.tertiary
            }
            Text {
                objectName: "progressDescription"
                visible: !root.look.dimmed && root.look.description !== undefined
                width: root.width
                text: visible ? root.look.description : ""
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.secondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Row {
                objectName: "progressTiming"
                visible: !root.look.dimmed && (root.look.startedAt !== undefined || root.look.eta !== undefined)
                spacing: 4
                Loader {
                    active: root.look.startedAt !== undefined
                    visible: active
                    sourceComponent: ElapsedDurationText {
                        startedAt: root.look.startedAt
                        font: Typography.caption
                        color: NotchPalette.tertiary
                    }
                }
                Text {
                    visible: root.look.startedAt !== undefined
                    text: qsTr("elapsed")
                    font: Typography.caption
                    color: NotchPalette.tertiary
                }
                Text {
                    visible: root.look.startedAt !== undefined && root.look.eta !== undefined
                    text: "\u00b7"
                    font: Typography.caption
                    color: NotchPalette.tertiary
                }
                Loader {
                    active: root.look.eta !== undefined
                    visible: active
                    sourceComponent: ETAText {
                        eta: root.look.eta
                        font: Typography.caption
                        color: NotchPalette.tertiary
                    }
                }
            }
        }
    }

    // With a pipeline: its stepper between the header and the footer.
    Column {
        visible: root.look.hasPipeline
        width: root.width
        spacing: 8
        Loader {
            active: root.namesItself
            visible: active
            sourceComponent: header
        }
        PipelineStepper {
            objectName: "progressStepper"
            width: root.width
            stages: root.look.stages
            dimmed: root.look.dimmed
            hidden: root.look.hidden
        }
        Loader {
            active: root.look.hasPipeline
            sourceComponent: footer
        }
    }

    // Without: the value and the state's mark over a bar.
    Column {
        visible: !root.look.hasPipeline
        width: root.width
        spacing: 4
        Loader {
            active: root.namesItself
            visible: active
            sourceComponent: header
        }
        Row {
            spacing: 2
            Text {
                objectName: "progressHeroValue"
                visible: root.look.heroValue !== undefined
                anchors.verticalCenter: parent.verticalCenter
                text: visible ? root.look.heroValue : ""
                textFormat: Text.PlainText
                font: Typography.heroValue
                color: root.valueColor
                maximumLineCount: 1
            }
            StateMark {
                anchors.verticalCenter: parent.verticalCenter
                veskState: root.look.state
                size: 16
            }
        }
        ProgressBar {
            objectName: "progressHeroBar"
            width: root.width
            height: 5
            fraction: root.look.fraction
            tone: Tone.Neutral
            opacity: root.look.dimmed ? 0.4 : 1
        }
        Loader {
            active: !root.look.hasPipeline
            sourceComponent: footer
        }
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
