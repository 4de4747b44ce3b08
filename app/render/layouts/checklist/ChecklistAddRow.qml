import QtQuick
import Nimbril

// The last line of a checklist that takes new items: a "+" and the placeholder, which turns
// into a field on a click. Typing goes through the notch's typed-entry state: until the field
// holds the focus, the notch collects what is typed into its entry query, which the field then
// shows with the caret after it. Return hands the trimmed text to `add` and keeps the field
// open; Return on a blank field and Escape on an empty one end entry.
Item {
    id: root

    required property vesk vesk
    property string placeholder: qsTr("Add an item")
    property real rowHeight: 26
    // On the card, or at the foot of the detail page's list.
    property bool isOnCard: true

    signal add(string text)

    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property bool isStatic: ViewEnvironment.isStaticRender
    // Entry on the card answers the card's row, entry on the open page the page's row.
    readonly property bool active: model !== null && model.isFilteringEntries
                                   && (model.cardEntryVeskID, model.openVeskID, model.takesEntry(vesk.id))
                                   && (model.cardEntryVeskID !== "") === isOnCard
    readonly property real padding: isOnCard ? 6 : 8
    readonly property real gap: isOnCard ? 8 : 6
    readonly property real plusWidth: isOnCard ? 24 : 15
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    objectName: "checklistAddRow"
    implicitWidth: 200
    implicitHeight: rowHeight

    Accessible.role: Accessible.Button
    Accessible.name: placeholder
    Accessible.onPressAction: tapped()

    onActiveChanged: if (active) bringIntoView()
    onYChanged: if (active) bringIntoView()
    // The enclosing scroll area keeps this row in view.
    function bringIntoView() {
        for (let p = parent; p; p = p.parent)
            if (typeof p.keepInView === "function") {
                p.keepInView(root);
                return;
            }
    }

    function tapped() {
        if (!active)
            begin();
    }
    function begin() {
        if (!model)
            return;
        if (isOnCard) {
            model.beginCardEntry(vesk.id, "");
        } else {
            if (model.openVeskID !== vesk.id)
                model.openVesk(vesk.id, vesk.sourceId);
            model.entryQuery = "";
            if (model.entrySelection !== undefined && model.entrySelection !== null)
                model.entrySelection = undefined;
            if (!model.isFilteringEntries)
                model.isFilteringEntries = true;
        }
        if (interactions)
            interactions.setNeedsKeyboard(true);
    }
    function submit() {
        const text = ChecklistViews.trimmed(model.entryQuery);
        if (text === "") {
            exit();
            return;
        }
        root.add(text);
        model.entryQuery = "";
    }
    function exit() {
        if (model.entryQuery !== "") {
            model.entryQuery = "";
            return;
        }
        model.endEntry();
        if (interactions)
            interactions.setNeedsKeyboard(false);
    }

    MouseArea {
        objectName: "addRowHit"
        anchors.fill: parent
        onClicked: root.tapped()
    }

    SymbolImage {
        objectName: "addPlus"
        x: root.padding + (root.plusWidth - width) / 2
        anchors.verticalCenter: parent.verticalCenter
        symbol: "plus"
        size: 10
        color: root.active ? NotchPalette.secondary : NotchPalette.tertiary
    }

    Loader {
        id: field
        objectName: "addFieldLoader"
        x: root.padding + root.plusWidth + root.gap
        width: Math.max(0, root.width - x - root.padding)
        anchors.verticalCenter: parent.verticalCenter
        active: root.active && !root.isStatic
        sourceComponent: Item {
            id: holder
            implicitHeight: input.implicitHeight
            property int rounds: 0

            TextInput {
                id: input
                objectName: "addInput"
                maximumLength: TextEntry.unbounded
                // Plain typing: no input method predicts or capitalises what is typed.
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                width: parent.width
                text: root.model ? root.model.entryQuery : ""
                font: Typography.body
                color: NotchPalette.primary
                selectionColor: NotchPalette.accent
                clip: true
                onTextEdited: if (root.model) root.model.entryQuery = text
                Keys.onReturnPressed: root.submit()
                Keys.onEnterPressed: root.submit()
                Keys.onEscapePressed: root.exit()
            }
            Text {
                visible: input.text.length === 0
                text: root.placeholder
                font: Typography.body
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
            }
            // Up to six tries at the focus while the panel becomes the key window (a round
            // that finds the focus taken goes on at once), then the caret goes behind what the
            // notch collected and typed keys come straight here.
            function nextRound() {
                while (rounds < 6 && input.activeFocus)
                    rounds += 1;
                if (rounds < 6)
                    focusing.start();
                else
                    settle.start();
            }
            Timer {
                id: focusing
                interval: 60
                onTriggered: {
                    input.forceActiveFocus();
                    holder.rounds += 1;
                    holder.nextRound();
                }
            }
            Timer {
                id: settle
                interval: 30
                onTriggered: {
                    input.cursorPosition = input.text.length;
                    if (root.model && !root.model.filterFieldReady)
                        root.model.filterFieldReady = true;
                }
            }
            Component.onCompleted: {
                input.forceActiveFocus();
                nextRound();
            }
        }
    }

    Text {
        objectName: "addText"
        visible: !field.active
        x: field.x
        width: field.width
        anchors.verticalCenter: parent.verticalCenter
        readonly property bool showsQuery: root.active && root.model !== null && root.model.entryQuery !== ""
        text: showsQuery ? root.model.entryQuery : root.placeholder
        font: Typography.body
        color: showsQuery ? NotchPalette.primary : NotchPalette.tertiary
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
