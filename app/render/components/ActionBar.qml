import QtQuick
import Nimbril

// The buttons under a card: at most four, the first row of them that fits the width (all
// with words; the third and fourth as glyphs; the first two), or wrapped onto lines where the
// host allows. While the person answers one of them, the reply field stands in their place.
// It keeps nothing itself: the reply, the drafts and the armed button live in the notch's
// model.
Item {
    id: root

    required property vesk vesk
    // veskAction values in order; quick choices are left out here.
    required property var actions
    // Whether numbered key caps show while Ctrl is held.
    property bool shortcuts: false

    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property bool wraps: ViewEnvironment.actionsWrap
    readonly property var shown: actions.filter(a => a !== undefined)
    readonly property actionBarState barState: ActionBars.state(vesk, shown, model ? model.replyingKey : "",
                                                                model ? model.replyDrafts : ({}),
                                                                ViewEnvironment.rowQuietsPrimary)
    readonly property bool showsShortcuts: shortcuts && model !== null && model.isCommandHeld === true && !model.editor
                                           && (model.selectedVeskID === vesk.id || model.openVeskID === vesk.id)
    readonly property var measured: shown.slice(0, 4)
    readonly property actionRow row: {
        const words = [], glyphs = [];
        // Read the counts so the choice follows the measuring buttons as they are made.
        if (wordMeasure.count + glyphMeasure.count < 2 * measured.length)
            return ActionBars.chooseRow([], [], root.width, wraps);
        for (let i = 0; i < measured.length; ++i) {
            const w = wordMeasure.itemAt(i), g = glyphMeasure.itemAt(i);
            words.push(w ? w.implicitWidth : 0);
            glyphs.push(g && measured[i].hasIcon ? g.implicitWidth : 0);
        }
        return ActionBars.chooseRow(words, glyphs, root.width, wraps);
    }
    readonly property var rowActions: barState.mode === ActionBars.Buttons ? shown.slice(0, row.count) : []

    implicitWidth: content.item ? content.item.implicitWidth : 0
    implicitHeight: content.item ? content.item.implicitHeight : 0

    function openText(action) {
        if (interactions && interactions.suggestsOption(vesk.sourceId, action.id) && !(model && model.showsFirstRunStage())) {
            model.openVesk(vesk.id, vesk.sourceId);
            model.pendingOptionEdit = {
                "name": action.id,
                "text": ""
            };
        } else if (model) {
            // Keyed by the action's key, so an item's text action finds its own field.
            model.openReply(vesk.id, action.key, "");
        }
    }

    // Laid out, never drawn: each button with its word and with its glyph.
    Item {
        visible: false
        Repeater {
            id: wordMeasure
            model: root.measured
            delegate: ActionButton {
                required property var modelData
                vesk: root.vesk
                action: modelData
            }
        }
        Repeater {
            id: glyphMeasure
            model: root.measured
            delegate: ActionButton {
                required property var modelData
                vesk: root.vesk
                action: modelData
                glyphOnly: true
            }
        }
    }

    Loader {
        id: content
        // An unfilled first button moves the bar 10 points to the leading side.
        x: root.barState.leadsWithWord ? -10 : 0
        width: root.width
        sourceComponent: {
            switch (root.barState.mode) {
            case ActionBars.Reply: return reply;
            case ActionBars.MovedOn: return movedOn;
            default: return root.row.wraps ? wrapped : line;
            }
        }
    }

    Component {
        id: reply
        ReplyField {
            objectName: "replyField"
            width: root.width
            vesk: root.vesk
            action: root.shown[root.barState.replying]
            initialText: ActionBars.startText(root.vesk.id, root.model ? root.model.replyingInitialText : "",
                                              root.model ? root.model.replyDrafts : ({}))
            onDone: if (root.model) root.model.closeReply()
        }
    }

    Component {
        id: movedOn
        Text {
            id: movedOnText
            objectName: "movedOn"
            text: qsTr("Moved on \u00b7 your reply is kept")
            font: Typography.caption
            color: NotchPalette.secondary
            Accessible.role: Accessible.Button
            Accessible.name: text
            readonly property string help: qsTr("It stopped waiting before you sent this. Reply again and your words are still there.")
            Accessible.description: help
            Accessible.onPressAction: if (root.model) root.model.closeReply()
            MouseArea {
                id: movedOnHit
                anchors.fill: parent
                hoverEnabled: true
                onClicked: if (root.model) root.model.closeReply()
            }
            NotchTip {
                objectName: "movedOnTip"
                text: movedOnText.help
                shown: movedOnHit.containsMouse
            }
        }
    }

    Component {
        id: line
        Row {
            spacing: 6
            Repeater {
                model: root.rowActions
                delegate: ActionButton {
                    required property var modelData
                    required property int index
                    objectName: "barButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    vesk: root.vesk
                    action: modelData
                    shortcut: root.showsShortcuts && index < 4 ? index + 1 : 0
                    glyphOnly: root.row.glyphsFrom >= 0 && index >= root.row.glyphsFrom
                    onNeedsText: root.openText(modelData)
                }
            }
        }
    }

    Component {
        id: wrapped
        Flow {
            width: root.width
            spacing: 6
            Repeater {
                model: root.rowActions
                delegate: ActionButton {
                    required property var modelData
                    required property int index
                    objectName: "barButton"
                    vesk: root.vesk
                    action: modelData
                    shortcut: root.showsShortcuts && index < 4 ? index + 1 : 0
                    onNeedsText: root.openText(modelData)
                }
            }
        }
    }
}
