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
// or deleting over it replaces all of it, and Copy or Cut takes all of it. A paste (the keys,
// or the middle button's selection) goes in as the clipboard gives it; Return types a line feed.
Rectangle {
    id: root

    property string placeholder
    property string text
    property bool isCode: false
    property bool isProse: false
    property bool autofocus: false
    // What assistive technology calls the field: its label, else its placeholder.
    property string spokenName: placeholder

    signal edited(string text)

    readonly property font inputFont: isCode && !isProse ? Typography.mono : Typography.body
    readonly property bool isStatic: ViewEnvironment.isStaticRender
    // The one binding that reads the text for its length.
    readonly property int textLength: text.length

    // The most characters of a longer text the editor holds, and how many it holds now.
    readonly property int shownLimit: 20000
    property int shownLength: 0
    // Select All over a text longer than what the editor holds.
    property bool wholeSelected: false
    // The editor's undo steps reach only what it held: past a view's edge or a replacement of
    // the whole, an undo would join them wrongly to the rest.
    property bool undoesWrongly: false
    // The editor's raw text as it was last shown or edited: what the next edit is told from. Its
    // plain text reads U+00A0 as a space and every line break as a line feed, so the field keeps
    // the text itself and puts into it only what an edit changed.
    property string shownRaw
    // Whether the editor held the whole text then, not a first part of it: a longer text set
    // later must come on screen.
    property bool shownWhole: true
    property bool showing: false
    // While a paste's parts go into the editor, taken as one edit once it is in.
    property bool pasting: false

    // Puts the text, or its first part, into the editor, unless it shows that already: a text
    // that comes back as it was shown (an edit's own, handed on and returned) keeps the caret and
    // the undo steps. Each read of the text makes a string of its size for the script engine, and
    // strings of megabytes set off its collector: each function reads it once.
    function showText() {
        const text = root.text;
        const length = HeldText.headLength(text, root.shownLimit);
        const head = text.slice(0, length);
        root.showing = true;
        root.shownLength = length;
        root.wholeSelected = false;
        root.undoesWrongly = length < text.length;
        if (!HeldText.shows(head, length, HeldText.rawText(editor.textDocument))) {
            // The editor keeps its text when given one its plain text reads alike (a space where
            // it holds a U+00A0), so it is emptied first. The caret stays where it was.
            const caret = editor.cursorPosition;
            editor.clear();
            editor.text = head;
            editor.cursorPosition = Math.min(caret, editor.length);
        }
        root.shownRaw = HeldText.rawText(editor.textDocument);
        root.shownWhole = length === text.length;
        root.showing = false;
    }
    // Whether the editor shows the text as it should: all of it, or the first part it showed of
    // a longer one.
    function showsText() {
        const text = root.text;
        return HeldText.shows(text, root.shownLength, root.shownRaw)
            && (!root.shownWhole || root.shownLength === text.length);
    }
    // A selection that changed by a click or a key is no longer the whole text's; asked after the
    // event, as an edit over the selection changes it before its text.
    function checkWholeSelected() {
        if (editor.selectionStart !== 0 || editor.selectionEnd !== editor.length)
            root.wholeSelected = false;
    }
    // What the person's edit changed, put into the text the field holds: `pasted` when it was a
    // paste of that text.
    function takeEdit(isPaste, pasted) {
        const text = root.text;
        const raw = HeldText.rawText(editor.textDocument);
        // A change that leaves the editor showing what the field holds is none of the
        // person's: the editor takes a text given before it was complete only then.
        if (!root.wholeSelected && HeldText.shows(text, root.shownLength, raw)) {
            root.shownRaw = raw;
            return;
        }
        let whole = "";
        let length = 0;
        if (root.wholeSelected) {
            whole = isPaste ? HeldText.pastedWhole(raw, pasted) : HeldText.typed(raw);
            length = whole.length;
            root.undoesWrongly = true;
        } else {
            // An editor that did not show it (none is known to) hands on what it holds.
            const edit = isPaste ? HeldText.pasteEdited(text, root.shownLength, root.shownRaw, raw, editor.cursorPosition, pasted)
                                 : HeldText.edited(text, root.shownLength, root.shownRaw, raw, editor.cursorPosition);
            whole = edit.valid ? edit.text : HeldText.typed(raw) + text.slice(root.shownLength);
            length = edit.valid ? edit.shownLength : raw.length;
        }
        root.shownRaw = raw;
        root.shownLength = length;
        root.shownWhole = length === whole.length;
        root.wholeSelected = false;
        if (whole === text)
            return;
        root.edited(whole);
        // A paste the editor took whole goes back to being a view over it; so does one whose
        // line ending joined one beside it (a CR and a LF), which the editor shows as two.
        if (raw.length > 2 * root.shownLimit || (isPaste && !HeldText.shows(whole, length, raw)))
            Qt.callLater(root.showText);
    }
    // Puts a paste's text over the editor's selection, or at `at`. One longer than the editor
    // holds goes straight into the field's text, and the editor is given only its view of it:
    // laying out megabytes would hold the notch for seconds.
    function takePaste(pasted, at) {
        if (pasted.length === 0 || editor.readOnly)
            return;
        if (pasted.length > root.shownLimit) {
            let whole = "";
            if (root.wholeSelected) {
                whole = pasted;
            } else {
                const from = at >= 0 ? at : editor.selectionStart;
                const to = at >= 0 ? at : editor.selectionEnd;
                const edit = HeldText.pastedOver(root.text, root.shownLength, HeldText.rawText(editor.textDocument), from, to, pasted);
                if (!edit.valid)
                    return;
                whole = edit.text;
            }
            root.wholeSelected = false;
            root.edited(whole);
            Qt.callLater(root.showText);
            return;
        }
        root.pasting = true;
        if (at >= 0) {
            editor.cursorPosition = at;
        } else if (editor.selectionEnd > editor.selectionStart) {
            editor.remove(editor.selectionStart, editor.selectionEnd);
        }
        editor.insert(editor.cursorPosition, pasted);
        root.pasting = false;
        root.takeEdit(true, pasted);
    }
    onTextChanged: if (isCode && !showsText()) showText()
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
    readonly property int rows: Math.max(1, Math.min(8, root.textLength > 0 ? editor.lineCount : placeholderText.lineCount))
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
            text: !root.isStatic ? "" : root.textLength > 0 ? root.text.slice(0, root.shownLimit) : root.placeholder
            font: root.inputFont
            color: root.textLength > 0 ? NotchPalette.primary : NotchPalette.tertiary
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
                // Past 10,000 characters Qt's editor draws only its rows in view, and draws them
                // again at every move of an item above it while the view's top is level with its
                // first row's: one point of padding kept above the view holds the top inside.
                y: -topPadding
                topPadding: 1
                width: codeScroll.width
                height: contentHeight
                // What the field holds, of which the editor shows the first part.
                readonly property alias wholeText: root.text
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
                activeFocusOnTab: enabled
                Accessible.role: Accessible.EditableText
                Accessible.name: root.spokenName
                Accessible.ignored: !codeScroll.visible
                onTextChanged: {
                    // Only the input that is shown holds the text, so a hidden one never writes back.
                    if (!root.isCode || root.showing || root.pasting)
                        return;
                    root.takeEdit(false, "");
                }
                // A paste goes in as the clipboard gives it, every character and line ending
                // kept, which the editor would make its own breaks and spaces of.
                MouseArea {
                    objectName: "textInputMiddlePaste"
                    anchors.fill: parent
                    acceptedButtons: Qt.MiddleButton
                    onPressed: mouse => {
                        editor.forceActiveFocus();
                        TextEntry.paste(editor, true, editor.positionAt(mouse.x, mouse.y));
                    }
                }
                onSelectionStartChanged: if (root.wholeSelected) Qt.callLater(root.checkWholeSelected)
                onSelectionEndChanged: if (root.wholeSelected) Qt.callLater(root.checkWholeSelected)
                // The paste keys come here too, once the clipboard's text has come (TextEntry).
                function takePaste(pasted, at) {
                    root.takePaste(pasted, at);
                }
                Keys.onPressed: event => {
                    if (event.matches(StandardKey.Paste)) {
                        TextEntry.paste(editor, false, -1);
                        event.accepted = true;
                    } else if ((event.matches(StandardKey.Undo) || event.matches(StandardKey.Redo)) && root.undoesWrongly) {
                        event.accepted = true;
                    } else if (root.textLength <= root.shownLength) {
                        return;
                    } else if (event.matches(StandardKey.SelectAll)) {
                        editor.selectAll();
                        root.wholeSelected = true;
                        event.accepted = true;
                    } else if (root.wholeSelected && (event.matches(StandardKey.Copy) || event.matches(StandardKey.Cut))) {
                        TextEntry.copy(root.text);
                        if (event.matches(StandardKey.Cut)) {
                            root.edited("");
                            root.showText();
                        }
                        event.accepted = true;
                    }
                }
                function revealCaret() {
                    codeScroll.reveal(y + cursorRectangle.y, y + cursorRectangle.y + cursorRectangle.height);
                }
                onCursorRectangleChanged: if (activeFocus) revealCaret()
                onActiveFocusChanged: if (activeFocus) revealCaret()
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
            activeFocusOnTab: enabled
            Accessible.role: Accessible.EditableText
            Accessible.name: root.spokenName
            Accessible.ignored: !visible
            onTextChanged: if (!root.isCode && text !== root.text) root.edited(text)
        }
        Text {
            id: placeholderText
            objectName: "textInputPlaceholder"
            visible: !root.isStatic && root.textLength === 0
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
