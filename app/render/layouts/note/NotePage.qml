import QtQuick
import Nimbril

// The page a person writes an editable note on, on its card (2 to 6 rows) or on the detail
// page (9 to 16 rows). It keeps the draft and hands the whole text to the card's producer as
// an "edit" press 0.6 s after the last change, and at once when writing stops or the page goes.
// Keys typed while the notch targets this note land on top of it. A static render draws the
// text plainly.
Item {
    id: root

    required property vesk vesk
    property bool onCard: true

    readonly property noteLook look: NoteViews.look(vesk)
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property string contentText: look.text
    readonly property bool takesTyped: model !== null && NoteViews.takesTyped(onCard, model.cardEntryVeskID,
                                                                              model.openVeskID, vesk.id)
    readonly property real textHeight: NoteViews.pageHeight(written, draft.draft, onCard, metrics.height)
    property var written
    // The line whose copy button shows: the line under the pointer, kept while the pointer is on
    // its button.
    property var hovered
    property var editorLine
    property bool buttonHovered: false
    property int focusToken: 0
    readonly property color pageColor: Qt.tint(NotchPalette.stage, NotchPalette.fill)

    implicitWidth: 200
    implicitHeight: textHeight + NoteViews.padTop + NoteViews.padBottom
    objectName: "notePage"

    Accessible.role: Accessible.Grouping
    Accessible.name: vesk.title

    function typed() {
        const text = NoteViews.typed(takesTyped, model !== null && model.isFilteringEntries,
                                     model !== null ? model.entryQuery : "");
        if (text !== undefined)
            model.entryQuery = "";
        return text;
    }

    function focusChanged(focused) {
        if (focused) {
            draft.startWriting();
            if (takesTyped && model.isFilteringEntries && !model.filterFieldReady)
                model.filterFieldReady = true;
            return;
        }
        draft.stopWriting();
        stoppedWriting();
    }

    function stoppedWriting() {
        if (takesTyped && model.isFilteringEntries)
            model.endEntry();
        if (interactions)
            interactions.setNeedsKeyboard(false);
    }

    function finish() {
        draft.stopWriting();
        stoppedWriting();
        if (!onCard && model !== null && model.openVeskID === vesk.id)
            model.back();
    }

    function lineHovered(line) {
        editorLine = line;
        if (line !== undefined)
            hovered = line;
        else
            Qt.callLater(settleHover);
    }

    // Moving from the line onto its button, the editor loses the pointer before the button has it:
    // the hover is settled once both have heard of the move.
    function settleHover() {
        if (editorLine === undefined && !buttonHovered)
            hovered = undefined;
    }

    function openLink(url) {
        if (interactions)
            interactions.openURL(url);
        else
            NoteViews.open(url);
    }

    // The enclosing panel scroll keeps the card being written in sight.
    function keepInView() {
        for (let p = parent; p; p = p.parent)
            if (p.keepInView !== undefined) {
                p.keepInView(root);
                return;
            }
    }

    onContentTextChanged: draft.adopt(contentText)
    Component.onDestruction: {
        if (draft.stopWriting())
            stoppedWriting();
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onCardEntryVeskIDChanged() {
            if (root.onCard && root.model.cardEntryVeskID === root.vesk.id)
                root.focusToken += 1;
        }
    }

    NotePageModel {
        id: draft
        text: root.contentText
        onSend: text => {
            if (root.interactions)
                root.interactions.perform(root.vesk, NoteViews.editAction(), text);
        }
    }

    readonly property bool writing: draft.isWriting
    onWritingChanged: if (writing && onCard)
        keepInView()

    FontMetrics {
        id: metrics
        font.pixelSize: NoteViews.fontSize
    }

    Rectangle {
        objectName: "notePageBackground"
        anchors.fill: parent
        radius: 8
        color: NotchPalette.fill
    }

    Loader {
        id: body
        x: NoteViews.padLeading
        y: NoteViews.padTop
        width: root.width - NoteViews.padLeading - NoteViews.padTrailing
        height: root.textHeight
        sourceComponent: root.isStatic ? plain : editor
    }

    Text {
        objectName: "notePlaceholder"
        visible: draft.draft === ""
        x: body.x
        y: body.y + 2
        width: body.width
        text: root.look.placeholder !== undefined ? root.look.placeholder : qsTr("Write something")
        textFormat: Text.PlainText
        font.pixelSize: NoteViews.fontSize
        color: NotchPalette.tertiary
        elide: Text.ElideRight
    }

    Loader {
        readonly property var buttonTop: root.hovered !== undefined && !root.isStatic
                                   ? NoteViews.copyButtonTop(root.hovered.top, root.hovered.height, root.textHeight)
                                   : undefined
        active: buttonTop !== undefined
        x: root.width - 18 - 4
        y: active ? buttonTop : 0
        sourceComponent: NoteLineCopy {
            isCopied: draft.copiedLine === root.hovered.id
            onActivated: draft.copyLine(root.hovered.id, root.hovered.text)
            onHoveredChanged: {
                root.buttonHovered = hovered;
                if (!hovered)
                    Qt.callLater(root.settleHover);
            }
            Component.onDestruction: root.buttonHovered = false
        }
    }

    Component {
        id: plain
        Text {
            objectName: "notePlainText"
            text: draft.draft
            textFormat: Text.PlainText
            font.pixelSize: NoteViews.fontSize
            lineHeightMode: Text.FixedHeight
            lineHeight: metrics.height + NoteViews.lineSpacing
            wrapMode: Text.Wrap
            color: NotchPalette.primary
            clip: true
        }
    }

    Component {
        id: editor
        NoteTextView {
            text: draft.draft
            pageColor: root.pageColor
            focusesOnAppear: !root.onCard && root.model !== null && root.model.openVeskID === root.vesk.id
            focusToken: root.focusToken
            typedOnFocus: root.typed
            resignsOnEscape: root.onCard
            onEdited: text => draft.edit(text)
            onLineHovered: line => root.lineHovered(line)
            onContentHeightReported: height => root.written = height
            onWantsKeyboard: if (root.interactions)
                root.interactions.setNeedsKeyboard(true)
            onFocusReported: focused => root.focusChanged(focused)
            onEscaped: root.finish()
            onOpenLink: url => root.openLink(url)
        }
    }
}
