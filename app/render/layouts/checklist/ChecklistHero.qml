import QtQuick
import Nimbril

// The opened checklist on a card's detail page: every item as an editable row that can be
// dragged to a new place, a faint row for each item just added, the add row or "Nothing on it
// yet", a footer with the count and "Clear Done", and the card's action bar. Edits show at
// once and are sent to the producer; its next list replaces them.
Column {
    id: root

    required property vesk vesk

    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property var selection: ViewEnvironment.entrySelection
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row
    readonly property real rowHeight: edits.rowHeight
    readonly property var barActions: ActionBars.barActions(vesk)
    property string renaming: ""
    // Moves on every change of the edits, so offsets read through a call follow them.
    property int revision: 0

    objectName: "checklistHero"
    spacing: 6

    ChecklistHeroModel {
        id: edits
        vesk: root.vesk
        onPress: (action, text) => {
            if (root.interactions)
                root.interactions.perform(root.vesk, action, text);
        }
        onChanged: {
            root.revision += 1;
            root.sync(rows, items);
            root.syncTitles(pending, adds);
        }
    }

    // Keeps one delegate per item id, so a row keeps its drag and its rename field while the
    // list around it changes.
    function sync(model, items) {
        for (let i = 0; i < items.length; ++i) {
            let found = -1;
            for (let j = i; j < model.count; ++j)
                if (model.get(j).itemId === items[i].id) {
                    found = j;
                    break;
                }
            const row = {"itemId": items[i].id, "entry": items[i]};
            if (found < 0)
                model.insert(i, row);
            else {
                if (found !== i)
                    model.move(found, i, 1);
                model.set(i, row);
            }
        }
        if (model.count > items.length)
            model.remove(items.length, model.count - items.length);
    }
    function syncTitles(model, titles) {
        while (model.count > titles.length)
            model.remove(model.count - 1);
        for (let i = 0; i < titles.length; ++i) {
            const row = {"title": titles[i]};
            if (i < model.count)
                model.set(i, row);
            else
                model.append(row);
        }
    }
    Component.onCompleted: {
        sync(rows, edits.items);
        syncTitles(pending, edits.adds);
    }

    ListModel {
        id: rows
    }
    ListModel {
        id: pending
    }

    Row {
        objectName: "heroHeader"
        visible: ViewEnvironment.heroNamesItself
        spacing: 4
        VeskIcon {
            anchors.verticalCenter: parent.verticalCenter
            vesk: root.vesk
            size: 11
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.vesk.title
            font: Typography.label
            color: NotchPalette.secondary
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
    }

    Column {
        objectName: "heroList"
        width: root.width

        Item {
            objectName: "heroRows"
            width: parent.width
            height: rows.count * root.rowHeight

            Repeater {
                model: rows
                delegate: Item {
                    id: slot
                    required property int index
                    required property var entry
                    readonly property bool dragged: edits.draggingId === entry.id
                    readonly property real offset: (root.revision, edits.offsetOf(index))

                    width: parent.width
                    height: root.rowHeight
                    y: index * root.rowHeight + offset
                    z: dragged ? 1 : 0
                    Behavior on y {
                        enabled: !slot.dragged
                        NumberAnimation { duration: root.rowCurve.duration; easing: root.rowCurve.easing }
                    }

                    ChecklistItemRow {
                        width: parent.width
                        vesk: root.vesk
                        item: slot.entry
                        editable: edits.editable
                        rowHeight: root.rowHeight
                        isSelected: root.selection !== undefined && root.selection !== null
                                    && slot.index === Math.min(root.selection, rows.count - 1)
                        isDragging: slot.dragged
                        renaming: root.renaming
                        onToggle: edits.toggle(slot.entry.id)
                        onRename: text => edits.rename(slot.entry.id, text)
                        onRemove: edits.remove(slot.entry.id)
                        onRenamingRequested: id => root.renaming = id
                    }

                    DragHandler {
                        objectName: "rowDrag"
                        target: null
                        xAxis.enabled: false
                        dragThreshold: 4
                        enabled: (root.revision, edits.canReorder(root.renaming !== ""))
                        onTranslationChanged: if (active) edits.dragMoved(slot.index, translation.y)
                        onActiveChanged: if (!active) edits.dragEnded()
                    }
                }
            }
        }

        Repeater {
            model: pending
            delegate: ChecklistItemRow {
                required property int index
                required property string title
                objectName: "pendingRow"
                width: parent.width
                vesk: root.vesk
                item: ({"id": "adding:" + title, "title": title, "done": false, "hasSubtitle": false, "subtitle": ""})
                rowHeight: root.rowHeight
                opacity: 0.5
                enabled: false
            }
        }

        Loader {
            objectName: "heroAddRow"
            active: edits.addable
            visible: active
            width: parent.width
            sourceComponent: ChecklistAddRow {
                vesk: root.vesk
                placeholder: edits.placeholder
                rowHeight: root.rowHeight
                isOnCard: false
                onAdd: text => edits.add(text)
            }
        }

        Text {
            objectName: "heroEmpty"
            visible: !edits.addable && rows.count === 0
            width: parent.width
            height: Math.max(implicitHeight, root.rowHeight)
            leftPadding: 8
            rightPadding: 8
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Nothing on it yet")
            font: Typography.body
            color: NotchPalette.tertiary
            textFormat: Text.PlainText
        }
    }

    Item {
        objectName: "heroFooter"
        visible: rows.count > 0
        width: root.width
        height: Math.max(count.implicitHeight, clear.implicitHeight)

        Text {
            id: count
            objectName: "footerCount"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            text: edits.footerCount
            font: Typography.caption
            color: NotchPalette.tertiary
            textFormat: Text.PlainText
        }
        Text {
            id: clear
            objectName: "clearDone"
            visible: edits.editable && edits.doneCount > 0
            x: parent.width - 8 - width
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Clear Done")
            font: Typography.caption
            color: NotchPalette.secondary
            textFormat: Text.PlainText
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: edits.clearDone()
            MouseArea {
                anchors.fill: parent
                onClicked: edits.clearDone()
            }
        }
    }

    ActionBar {
        objectName: "heroActions"
        visible: root.barActions.length > 0
        width: root.width
        vesk: root.vesk
        actions: root.barActions
        shortcuts: true
    }
}
