import QtQuick
import Nimbril

// The one-line field that stands in for an item's title while it is renamed. It finishes once:
// Return, a click elsewhere (focus lost) or its going away commits the text as typed; Escape
// cancels. It holds the notch's keyboard while open.
Item {
    id: root

    required property string title

    signal commit(string text)
    signal cancel

    readonly property QtObject interactions: ViewEnvironment.interactions
    property bool finished: false
    property int focusRounds: 0
    readonly property alias draft: input.text

    implicitHeight: input.implicitHeight
    objectName: "renameField"

    function finish(keeping) {
        if (finished)
            return;
        finished = true;
        if (interactions)
            interactions.setNeedsKeyboard(false);
        if (keeping)
            root.commit(input.text);
        else
            root.cancel();
    }

    Component.onCompleted: {
        if (interactions)
            interactions.setNeedsKeyboard(true);
        input.forceActiveFocus();
        nextRound();
    }
    Component.onDestruction: finish(true)

    // Focus may not take at once while the panel becomes the key window: up to six tries (a
    // round that finds the focus taken goes on at once), then the caret goes behind the old
    // title so typing continues it.
    function nextRound() {
        while (focusRounds < 6 && input.activeFocus)
            focusRounds += 1;
        if (focusRounds < 6)
            focusing.start();
        else
            caret.start();
    }
    Timer {
        id: focusing
        interval: 60
        onTriggered: {
            input.forceActiveFocus();
            root.focusRounds += 1;
            root.nextRound();
        }
    }
    Timer {
        id: caret
        interval: 30
        onTriggered: input.cursorPosition = input.text.length
    }

    TextInput {
        id: input
        objectName: "renameInput"
        maximumLength: TextEntry.unbounded
        width: root.width
        text: root.title
        font: Typography.body
        color: NotchPalette.primary
        selectionColor: NotchPalette.accent
        clip: true
        focus: true
        Keys.onReturnPressed: root.finish(true)
        Keys.onEnterPressed: root.finish(true)
        Keys.onEscapePressed: root.finish(false)
        property bool hadFocus: false
        onActiveFocusChanged: {
            if (activeFocus)
                hadFocus = true;
            else if (hadFocus)
                root.finish(true);
        }
    }
    Text {
        visible: input.text.length === 0
        text: root.title
        font: Typography.body
        color: NotchPalette.tertiary
        textFormat: Text.PlainText
    }
}
