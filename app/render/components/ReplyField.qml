import QtQuick
import Nimbril

// The one-line field in which a card's text action is answered, in place of the card's
// buttons. Return sends the text as typed; a blank text, Escape or Cancel gives up. What is
// typed is kept as the card's draft in the notch's model until it is sent or given up, so it
// survives the notch closing. The field asks for the keyboard while it is on screen.
Rectangle {
    id: root

    required property vesk vesk
    required property veskAction action
    property string initialText

    // The reply was sent or given up.
    signal done

    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property alias text: input.text

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 12
    radius: 6
    color: NotchPalette.fill

    Accessible.role: Accessible.Grouping
    Accessible.name: action.label

    function keepDraft() {
        if (model)
            model.keepReplyDraft(vesk.id, input.text);
    }
    function giveBackKeyboard() {
        if (interactions)
            interactions.setNeedsKeyboard(false);
    }
    function send() {
        const reply = ActionBars.sendableReply(input.text);
        if (reply === undefined) {
            cancel();
            return;
        }
        // Performing may replace the card, and this field with it: everything the field does
        // happens first, and the performing works from copies.
        const bundle = interactions;
        const card = vesk;
        const answered = action;
        if (model)
            model.keepReplyDraft(card.id, "");
        giveBackKeyboard();
        root.done();
        if (bundle)
            bundle.perform(card, answered, reply);
    }
    function cancel() {
        if (model)
            model.keepReplyDraft(vesk.id, "");
        giveBackKeyboard();
        root.done();
    }

    Component.onCompleted: {
        if (interactions)
            interactions.setNeedsKeyboard(true);
        Qt.callLater(() => input.forceActiveFocus());
    }
    // Leaving without sending (the notch closes, the card goes) keeps the draft.
    Component.onDestruction: giveBackKeyboard()

    Row {
        id: row
        x: 8
        y: 6
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrowshape.turn.up.left.fill"
            size: 11
            color: NotchPalette.tertiary
        }

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(40, root.width - 16 - 6 * 2 - 11 - cancelButton.implicitWidth)
            implicitHeight: input.implicitHeight

            TextInput {
                id: input
                objectName: "replyInput"
                maximumLength: TextEntry.unbounded
                anchors.fill: parent
                text: root.initialText
                font: Typography.body
                color: NotchPalette.primary
                selectionColor: NotchPalette.accent
                clip: true
                onTextEdited: root.keepDraft()
                Keys.onReturnPressed: root.send()
                Keys.onEnterPressed: root.send()
                Keys.onEscapePressed: root.cancel()
            }
            Text {
                objectName: "replyPlaceholder"
                anchors.fill: parent
                visible: input.text.length === 0
                text: root.action.placeholder
                font: Typography.body
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }

        Text {
            id: cancelButton
            objectName: "replyCancel"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Cancel")
            font: Typography.caption
            color: NotchPalette.secondary
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: root.cancel()
            MouseArea {
                anchors.fill: parent
                onClicked: root.cancel()
            }
        }
    }
}
