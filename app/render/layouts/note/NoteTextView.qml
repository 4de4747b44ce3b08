import QtQuick
import Nimbril

// The note editor: plain text in the system font, links underlined and opened by a plain
// click, scrolled only through the panel's scroll router, its edges fading in the page colour
// while text is hidden behind them. It takes the focus when asked (putting text typed before
// then on top), tells which paragraph the pointer is over, and reports its text height.
Item {
    id: root

    // The text from outside; replaced in the editor unless an input method is composing.
    property string text
    property real fontSize: NoteViews.fontSize
    property bool focusesOnAppear: false
    property int focusToken: 0
    // Asked each time the editor gains the focus: text to put on top, or undefined.
    property var typedOnFocus: function () { return undefined; }
    property bool resignsOnEscape: false
    // The colour behind the editor, which its edges fade into.
    property color pageColor: NotchPalette.stage
    readonly property alias editor: edit
    readonly property alias highlighter: links

    signal edited(string text)
    // The paragraph under the pointer: {id, text, top, height}, or undefined.
    signal lineHovered(var line)
    signal contentHeightReported(real height)
    signal wantsKeyboard
    signal focusReported(bool focused)
    signal escaped
    signal openLink(string url)

    property var hoveredLine
    property var reportedHeight
    property bool placedCaret: false
    property int actedToken: 0

    function report(line) {
        const same = (line === undefined && hoveredLine === undefined)
                     || (line !== undefined && hoveredLine !== undefined && line.id === hoveredLine.id
                         && line.text === hoveredLine.text && line.top === hoveredLine.top
                         && line.height === hoveredLine.height);
        if (same)
            return;
        hoveredLine = line;
        lineHovered(line);
    }

    // The paragraph at a point of this view, with its first line's place in the visible area.
    function lineAt(x, y) {
        if (edit.length === 0 || y + flick.contentY > edit.contentHeight + 2)
            return undefined;
        const p = mapToItem(edit, x, y);
        const position = edit.positionAt(Math.max(0, p.x), p.y);
        const paragraph = NoteViews.paragraphAt(edit.text, position);
        if (paragraph === undefined)
            return undefined;
        const first = edit.positionToRectangle(paragraph.start);
        return {
            "id": paragraph.start,
            "text": paragraph.text,
            "top": edit.y + first.y - flick.contentY,
            "height": first.height - NoteViews.lineSpacing
        };
    }

    // The link whose glyph lies under a point of the editor, else an empty text.
    function linkUnder(x, y) {
        const position = edit.positionAt(x, y);
        const at = edit.positionToRectangle(position);
        const index = x < at.x ? position - 1 : position;
        if (index < 0 || index >= edit.length)
            return "";
        const left = edit.positionToRectangle(index), right = edit.positionToRectangle(index + 1);
        const end = right.y === left.y ? right.x : left.x + left.width + 1;
        if (x < left.x || x >= end || y < left.y || y >= left.y + left.height)
            return "";
        return links.linkAt(index);
    }

    function reportHeight() {
        const height = Math.ceil(edit.contentHeight) + 2 * edit.topPadding;
        if (reportedHeight === height)
            return;
        reportedHeight = height;
        Qt.callLater(root.contentHeightReported, height);
    }

    function putTypedOnTop() {
        const typed = typedOnFocus();
        if (typed === undefined || typed === null || typed === "")
            return;
        const insert = edit.length > 0 ? typed + "\n" : typed;
        edit.insert(0, insert);
        edit.cursorPosition = typed.length;
        placedCaret = true;
    }

    function takeFocusSoon() {
        placedCaret = false;
        focusRequest.request();
    }

    onTextChanged: {
        if (edit.text === text || edit.preeditText !== "")
            return;
        edit.text = text;
        links.spaceLines(NoteViews.lineSpacing);
    }
    onFocusTokenChanged: {
        if (focusToken === actedToken)
            return;
        actedToken = focusToken;
        takeFocusSoon();
    }
    Component.onCompleted: {
        edit.text = text;
        links.spaceLines(NoteViews.lineSpacing);
        actedToken = focusToken;
        reportHeight();
        if (focusesOnAppear)
            takeFocusSoon();
    }
    Component.onDestruction: focusRequest.cancel()

    NoteFocusRequester {
        id: focusRequest
        onAttempt: {
            if (!edit.Window.window)
                return;
            root.wantsKeyboard();
            if (!edit.activeFocus)
                edit.forceActiveFocus();
            if (!edit.activeFocus)
                return;
            if (!root.placedCaret)
                edit.cursorPosition = edit.length;
            taken();
        }
    }

    RoutedScroll {
        id: route
        objectName: "noteScroll"
        anchors.fill: parent
        maxHeight: root.height
        contentHeight: edit.contentHeight + 2 * edit.topPadding
        onJumped: root.report(undefined)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        interactive: false
        contentWidth: width
        contentHeight: route.contentHeight
        contentY: route.offset

        TextEdit {
            id: edit
            objectName: "noteEditor"
            width: flick.width
            topPadding: 2
            bottomPadding: 2
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.pixelSize: root.fontSize
            color: Qt.rgba(1, 1, 1, 0.94)
            selectionColor: Qt.rgba(1, 1, 1, 0.22)
            selectedTextColor: color
            cursorDelegate: Rectangle {
                width: 1
                color: "white"
                visible: edit.activeFocus
            }
            selectByMouse: true
            persistentSelection: false

            onTextChanged: {
                if (text !== root.text)
                    root.edited(text);
                root.reportHeight();
            }
            onContentHeightChanged: root.reportHeight()
            onActiveFocusChanged: {
                if (activeFocus) {
                    root.wantsKeyboard();
                    root.putTypedOnTop();
                    root.focusReported(true);
                } else {
                    root.focusReported(false);
                }
            }
            onCursorRectangleChanged: {
                if (!activeFocus)
                    return;
                const r = cursorRectangle;
                if (r.y < route.offset)
                    route.offset = r.y;
                else if (r.y + r.height + 2 * topPadding > route.offset + root.height)
                    route.offset = Math.min(route.maxOffset, r.y + r.height + 2 * topPadding - root.height);
            }

            Keys.onEscapePressed: event => {
                if (root.resignsOnEscape)
                    edit.focus = false;
                root.escaped();
                event.accepted = true;
            }

            NoteLinkHighlighter {
                id: links
                objectName: "noteLinks"
                document: edit.textDocument
                color: edit.color
            }

            MouseArea {
                objectName: "noteClicks"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                cursorShape: Qt.IBeamCursor
                onPressed: mouse => {
                    const plain = (mouse.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier)) === 0;
                    const link = plain ? root.linkUnder(mouse.x, mouse.y) : "";
                    if (link !== "") {
                        root.openLink(link);
                        mouse.accepted = true;
                        return;
                    }
                    root.wantsKeyboard();
                    mouse.accepted = false;
                }
            }
        }
    }

    // Hover reaches 26 points past the trailing edge, where the page keeps its copy button.
    Item {
        width: root.width + 26
        height: root.height
        HoverHandler {
            id: hover
            onPointChanged: if (hovered)
                root.report(root.lineAt(point.position.x, point.position.y))
            onHoveredChanged: if (!hovered)
                root.report(undefined)
        }
    }

    Rectangle {
        objectName: "noteTopFade"
        width: parent.width
        height: NoteViews.edgeFade(root.height)
        visible: flick.contentY > 0.5
        gradient: Gradient {
            GradientStop { position: 0; color: root.pageColor }
            GradientStop { position: 1; color: Qt.rgba(root.pageColor.r, root.pageColor.g, root.pageColor.b, 0) }
        }
    }

    Rectangle {
        objectName: "noteBottomFade"
        y: parent.height - height
        width: parent.width
        height: NoteViews.edgeFade(root.height)
        visible: flick.contentY < flick.contentHeight - flick.height - 0.5
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(root.pageColor.r, root.pageColor.g, root.pageColor.b, 0) }
            GradientStop { position: 1; color: root.pageColor }
        }
    }
}
