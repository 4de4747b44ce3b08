import QtQuick
import Nimbril

// One item of the opened checklist: its tick box, its words (a click renames an editable item
// and ticks any other), and at the trailing edge the remove button while hovered or the Return
// symbol while selected. It reports what the person does; its owner sends the presses.
Item {
    id: root

    required property vesk vesk
    // An item as ChecklistViews gives it: {id, title, done, hasSubtitle, subtitle}.
    required property var item
    property bool editable: false
    property real rowHeight: 30
    property bool isSelected: false
    property bool isDragging: false
    // The id of the item being renamed in the list, shared by every row of it.
    property string renaming: ""

    signal toggle
    signal rename(string text)
    signal remove
    signal renamingRequested(string id)

    readonly property bool isRenaming: renaming !== "" && renaming === item.id
    readonly property bool isHovering: hover.hovered
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover
    readonly property motionCurve stateCurve: ViewEnvironment.motion.stateChange

    objectName: "checklistItemRow"
    implicitWidth: 200
    implicitHeight: rowHeight
    height: rowHeight

    onIsSelectedChanged: if (isSelected) bringIntoView()
    onYChanged: if (isSelected) bringIntoView()
    // The enclosing scroll area keeps this row in view.
    function bringIntoView() {
        for (let p = parent; p; p = p.parent)
            if (typeof p.keepInView === "function") {
                p.keepInView(root);
                return;
            }
    }

    HoverHandler {
        id: hover
    }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 8
        color: root.isHovering || root.isSelected || root.isDragging ? NotchPalette.fill : "transparent"
        Behavior on color { ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }
    }

    // The tick box keeps its click margin above and below; the row lays it out without the
    // margin at the sides.
    Item {
        id: box
        x: 8
        width: 15
        height: 25
        anchors.verticalCenter: parent.verticalCenter
        CheckBox {
            objectName: "itemTickBox"
            anchors.centerIn: parent
            size: 15
            isOn: root.item.done
            label: root.item.title
            onPressed: root.toggle()
        }
    }

    Item {
        id: words
        x: box.x + box.width + 6
        width: Math.max(0, root.width - x - 6 - 18 - 8)
        height: root.height

        Column {
            objectName: "itemWords"
            visible: !root.isRenaming
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            ChecklistTitleText {
                objectName: "itemTitle"
                width: parent.width
                text: root.item.title
                struck: root.item.done
                color: root.item.done ? NotchPalette.tertiary : NotchPalette.primary
                Behavior on color { ColorAnimation { duration: root.stateCurve.duration; easing: root.stateCurve.easing } }
            }
            Text {
                objectName: "itemSubtitle"
                visible: root.item.hasSubtitle
                width: parent.width
                text: root.item.subtitle
                font: Typography.caption
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        MouseArea {
            objectName: "itemWordsHit"
            visible: !root.isRenaming
            anchors.fill: parent
            onClicked: {
                if (root.editable)
                    root.renamingRequested(root.item.id);
                else
                    root.toggle();
            }
        }
        Loader {
            objectName: "renameLoader"
            active: root.isRenaming
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: RenameField {
                title: root.item.title
                // A click on another row's words has already moved the renaming there and is
                // taking this field away; the rename follows once that change has settled.
                onCommit: text => {
                    if (root.renaming !== root.item.id) {
                        Qt.callLater(() => root.rename(text));
                        return;
                    }
                    root.renamingRequested("");
                    root.rename(text);
                }
                onCancel: root.renamingRequested("")
            }
        }
    }

    Item {
        x: root.width - 8 - 18
        width: 18
        height: 18
        anchors.verticalCenter: parent.verticalCenter

        SymbolImage {
            objectName: "returnSymbol"
            anchors.centerIn: parent
            symbol: "return"
            size: 10
            color: NotchPalette.tertiary
            opacity: root.isSelected && !root.isHovering ? 1 : 0
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "removeButton"
            readonly property bool shows: root.editable && root.isHovering && !root.isRenaming
            visible: root.editable
            anchors.fill: parent
            radius: 9
            color: NotchPalette.fillStrong
            opacity: shows ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }
            Accessible.role: Accessible.Button
            Accessible.name: ChecklistViews.spokenRemove(root.item.title)
            Accessible.onPressAction: if (shows) root.remove()
            SymbolImage {
                anchors.centerIn: parent
                symbol: "xmark"
                size: 9
                color: NotchPalette.secondary
            }
            MouseArea {
                objectName: "removeHit"
                anchors.fill: parent
                enabled: parent.shows
                onClicked: root.remove()
            }
        }
    }
}
