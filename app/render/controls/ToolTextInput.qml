import QtQuick
import Nimbril

// ToolTextInput: the text entry of tool forms, on a filled rounded box (8 points in at the
// sides, 7 at top and bottom). One line for text fields; for code fields several lines in the
// code font (the body font for prose), as tall as the text's rows in that font up to 8 rows,
// past which the editor scrolls and keeps its caret in view.
// Typing is plain: no input method predicts or capitalises. A static render draws a text
// instead (8 lines at most for code, 1 otherwise). `edited` gives every change.
// The code editor is a view over the text: it holds and lays out at most its first
// `shownLimit` characters (a few hundred rows), and every edit is made to the whole text, so a
// field of megabytes comes on screen at once. Select All selects the whole text: typing, pasting
// or deleting over it replaces all of it, and Copy or Cut takes all of it.
Rectangle {
    id: root

    property string placeholder
    property string text
    property bool isCode: false
    property bool isProse: false
    property bool autofocus: false

    signal edited(string text)

    readonly property font inputFont: isCode && !isProse ? Typography.mono : Typography.body
    readonly property bool isStatic: ViewEnvironment.isStaticRender

    // The most characters of a longer text the editor holds, and how many it holds now.
    readonly property int shownLimit: 20000
    property int shownLength: 0
    // Select All over a text longer than what the editor holds.
    property bool wholeSelected: false
    // The editor's undo steps reach only what it held: past a view's edge or a replacement of
    // the whole, an undo would join them wrongly to the rest.
    property bool undoesWrongly: false
    // The text the last edit handed on, so that its coming back leaves the editor as it is.
    property string handedOn
    property bool showing: false

    // Puts the text, or its first part, into the editor.
    function showText() {
        const head = root.text.length > root.shownLimit ? root.text.slice(0, root.shownLimit) : root.text;
        root.showing = true;
        root.shownLength = head.length;
        root.wholeSelected = false;
        root.undoesWrongly = head.length < root.text.length;
        if (editor.text !== head) editor.text = head;
        root.showing = false;
    }
    // Hands on a new whole text.
    function handOn(whole) {
        root.handedOn = whole;
        root.edited(whole);
    }
    // A selection that changed by a click or a key is no longer the whole text's; asked after the
    // event, as an edit over the selection changes it before its text.
    function checkWholeSelected() {
        if (editor.selectionStart !== 0 || editor.selectionEnd !== editor.length)
            root.wholeSelected = false;
    }
    onTextChanged: if (isCode && text !== handedOn) showText()
    onIsCodeChanged: if (isCode) showText()
    Component.onCompleted: if (isCode) showText()

    objectName: "toolTextInput"
    implicitWidth: 240
    implicitHeight: content.height + 14
    radius: 8
    color: NotchPalette.fill

    // Up to eight rows of the text as laid out (of the placeholder while empty), each 14 points or
    // as tall as the font draws it when that is taller (the prose font's are), and 2 to spare.
    readonly property real drawnRow: editor.lineCount > 0 && editor.contentHeight > 0 ? editor.contentHeight / editor.lineCount : metrics.height
    readonly property real rowPitch: Math.max(14, drawnRow)
    readonly property int rows: Math.max(1, Math.min(8, root.text.length > 0 ? editor.lineCount : placeholderText.lineCount))
    readonly property real codeHeight: rows * rowPitch + 2

    FontMetrics {
        id: metrics
        font: root.inputFont
    }

    Item {
        id: content
        x: 8
        y: 7
        width: root.width - 16
        height: root.isStatic ? still.implicitHeight : root.isCode ? root.codeHeight : line.implicitHeight

        Text {
            id: still
            visible: root.isStatic
            width: parent.width
            // Eight lines at most show: the first part of a long text is laid out, not all of it.
            text: root.text.length > 0 ? root.text.slice(0, root.shownLimit) : root.placeholder
            font: root.inputFont
            color: root.text.length > 0 ? NotchPalette.primary : NotchPalette.tertiary
            maximumLineCount: root.isCode ? 8 : 1
            wrapMode: !root.isCode ? Text.NoWrap : root.isProse ? Text.Wrap : Text.WrapAnywhere
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        // Past eight rows the editor scrolls inside the box, wheel and touchpad included, and
        // follows its caret.
        ClippedScroll {
            id: codeScroll
            objectName: "textInputScroll"
            visible: !root.isStatic && root.isCode
            width: parent.width
            height: parent.height
            maxHeight: parent.height
            stageColor: Qt.tint(NotchPalette.stage, NotchPalette.fill)

            TextEdit {
                id: editor
                objectName: "textInputEditor"
                enabled: codeScroll.visible
                width: codeScroll.width
                height: contentHeight
                // What the field holds, of which the editor shows the first part.
                readonly property string wholeText: root.text
                font: root.inputFont
                color: NotchPalette.primary
                selectionColor: NotchPalette.fillStrong
                selectByMouse: true
                // Code breaks anywhere, as its rows are counted: a pasted run without a break
                // (a long token, a minified line) otherwise costs a scan to its end for every row.
                // A new editor wraps once made: Qt lays out its first text before it has a width,
                // where a long text wrapped would take a line for every character.
                property bool made: false
                Component.onCompleted: made = true
                wrapMode: !made ? TextEdit.NoWrap : root.isProse ? TextEdit.Wrap : TextEdit.WrapAnywhere
                textFormat: TextEdit.PlainText
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                onTextChanged: {
                    // Only the input that is shown holds the text, so a hidden one never writes back.
                    if (!root.isCode || root.showing)
                        return;
                    const whole = root.wholeSelected ? text : text + root.text.slice(root.shownLength);
                    if (root.wholeSelected)
                        root.undoesWrongly = true;
                    root.shownLength = text.length;
                    root.wholeSelected = false;
                    if (whole === root.text)
                        return;
                    root.handOn(whole);
                    // A paste the editor took whole goes back to being a view over it.
                    if (text.length > 2 * root.shownLimit)
                        Qt.callLater(root.showText);
                }
                onSelectionStartChanged: if (root.wholeSelected) Qt.callLater(root.checkWholeSelected)
                onSelectionEndChanged: if (root.wholeSelected) Qt.callLater(root.checkWholeSelected)
                Keys.onPressed: event => {
                    if ((event.matches(StandardKey.Undo) || event.matches(StandardKey.Redo)) && root.undoesWrongly) {
                        event.accepted = true;
                    } else if (root.text.length <= root.shownLength) {
                        return;
                    } else if (event.matches(StandardKey.SelectAll)) {
                        editor.selectAll();
                        root.wholeSelected = true;
                        event.accepted = true;
                    } else if (root.wholeSelected && (event.matches(StandardKey.Copy) || event.matches(StandardKey.Cut))) {
                        TextEntry.copy(root.text);
                        if (event.matches(StandardKey.Cut)) {
                            root.handOn("");
                            root.showText();
                        }
                        event.accepted = true;
                    }
                }
                onCursorRectangleChanged: if (activeFocus) codeScroll.reveal(cursorRectangle.y, cursorRectangle.y + cursorRectangle.height)
                onActiveFocusChanged: if (activeFocus) codeScroll.reveal(cursorRectangle.y, cursorRectangle.y + cursorRectangle.height)
            }
        }
        TextInput {
            id: line
            objectName: "textInputLine"
            visible: !root.isStatic && !root.isCode
            enabled: visible
            width: parent.width
            text: root.isCode ? "" : root.text
            maximumLength: TextEntry.unbounded
            font: Typography.body
            color: NotchPalette.primary
            selectionColor: NotchPalette.fillStrong
            selectByMouse: true
            clip: true
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextChanged: if (!root.isCode && text !== root.text) root.edited(text)
        }
        Text {
            id: placeholderText
            objectName: "textInputPlaceholder"
            visible: !root.isStatic && root.text.length === 0
            width: parent.width
            text: root.placeholder
            font: root.isCode ? root.inputFont : Typography.body
            color: NotchPalette.tertiary
            elide: Text.ElideRight
            wrapMode: root.isCode ? Text.Wrap : Text.NoWrap
            maximumLineCount: root.isCode ? 8 : 1
            textFormat: Text.PlainText
        }
    }

    Timer {
        // Focus shortly after coming on screen, once the notch's own layout has settled.
        running: root.autofocus && !root.isStatic
        interval: 120
        onTriggered: (root.isCode ? editor : line).forceActiveFocus()
    }
}
