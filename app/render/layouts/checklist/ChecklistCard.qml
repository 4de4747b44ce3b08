import QtQuick
import Nimbril

// A checklist in card form: its open items, and the ones ticked here struck through, as lines
// in a scroll area of at most 143 points; the dim lines of items added here and not yet
// answered; and the add row below the area when the checklist takes new items.
CardAnatomy {
    id: root

    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property QtObject notchModel: ViewEnvironment.notchModel
    readonly property checklistShown shown: ChecklistViews.shown(vesk)

    objectName: "checklistCard"
    holds: "lines"
    trailing: Component {
        ChecklistCount {
            content: root.shown
        }
    }
    content: Component {
        Column {
            width: parent ? parent.width : 0

            ClippedScroll {
                id: scroll
                objectName: "cardScroll"
                visible: edits.lines.length > 0 || edits.adding.length > 0
                width: parent.width
                maxHeight: 143
                revealsEndFor: edits.added !== 0 ? edits.added : undefined

                Column {
                    width: scroll.width
                    Repeater {
                        model: edits.lines
                        delegate: ChecklistCardLine {
                            required property var modelData
                            width: scroll.width
                            item: modelData
                            onToggle: edits.toggle(modelData.id)
                        }
                    }
                    Repeater {
                        model: edits.adding
                        delegate: ChecklistCardLine {
                            required property string modelData
                            objectName: "pendingLine"
                            width: scroll.width
                            item: ({"id": "adding:" + modelData, "title": modelData, "done": false,
                                    "hasSubtitle": false, "subtitle": ""})
                            opacity: 0.5
                            enabled: false
                        }
                    }
                }
            }

            Loader {
                objectName: "cardAddRow"
                active: root.shown.addable
                visible: active
                width: parent.width
                sourceComponent: ChecklistAddRow {
                    vesk: root.vesk
                    placeholder: root.shown.placeholder
                    rowHeight: 26
                    isOnCard: true
                    onAdd: text => edits.add(text)
                }
            }

            Text {
                objectName: "cardRestLine"
                visible: !root.shown.addable && edits.lines.length === 0
                leftPadding: 38
                height: 26
                verticalAlignment: Text.AlignVCenter
                text: root.shown.restLine
                font: Typography.body
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
            }
        }
    }

    ChecklistCardModel {
        id: edits
        vesk: root.vesk
        onPress: (action, text) => {
            if (root.interactions)
                root.interactions.perform(root.vesk, action, text);
        }
    }

    Component.onCompleted: {
        const fromSearch = notchModel !== null && notchModel.addedFromSearchID === vesk.id;
        if (fromSearch)
            notchModel.addedFromSearchID = "";
        edits.appeared(fromSearch);
    }
    Component.onDestruction: edits.disappeared()
}
