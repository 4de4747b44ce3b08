import QtQuick
import Nimbril

// One clip as a pressable line: pressing it copies (or pastes) the clip and says so for a
// moment; hovered, it offers the clip's tool and a remove button. On a card it is quieter and
// shows its buttons only while hovered.
Item {
    id: root

    required property vesk vesk
    required property var clip
    property bool pastes: false
    property bool isSelected: false
    property bool onCard: false
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property bool hovering: hover.hovered
    property bool copied: false

    objectName: "clipRow"
    implicitHeight: 32
    height: 32

    function copy() {
        if (interactions)
            interactions.perform(vesk, clip.copy);
        copied = true;
        // A later press does not lengthen the first one's feedback.
        if (!feedback.running)
            feedback.start();
    }
    function openTool() {
        if (interactions)
            interactions.perform(vesk, clip.tool);
    }
    function remove() {
        if (interactions)
            interactions.perform(vesk, clip.remove);
    }

    // While selected, the clipped scroll around the row keeps it in view.
    function keepSelfInView() {
        for (let place = parent; place; place = place.parent) {
            if (typeof place.keepInView === "function") {
                place.keepInView(root);
                return;
            }
        }
    }
    onIsSelectedChanged: if (isSelected) keepSelfInView()

    Timer {
        id: feedback
        interval: Clips.feedbackSeconds() * 1000
        onTriggered: root.copied = false
    }

    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        color: root.hovering || root.isSelected ? NotchPalette.fill : "transparent"
    }

    Row {
        id: line
        x: root.onCard ? 6 : 8
        width: root.width - 2 * x
        height: root.height
        spacing: 6

        Item {
            id: press
            objectName: "clipRowPress"
            width: line.width - (toolButton.visible ? toolButton.width + 6 : 0) - (endStack.visible ? endStack.width + 6 : 0)
            height: line.height
            MouseArea {
                anchors.fill: parent
                onClicked: root.copy()
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: root.onCard ? 8 : 6
                Item {
                    width: root.onCard ? 24 : glyph.width
                    height: glyph.height
                    anchors.verticalCenter: parent.verticalCenter
                    ClipGlyph {
                        id: glyph
                        anchors.centerIn: parent
                        clip: root.clip
                        side: root.onCard ? 18 : 22
                        quiet: root.onCard
                    }
                }
                Text {
                    objectName: "clipPreview"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, parent.width - x - (note.visible ? note.width + 6 : 0))
                    text: root.clip.preview
                    font: Typography.body
                    color: root.clip.isPrivate ? NotchPalette.secondary : NotchPalette.primary
                    elide: root.clip.middleElide ? Text.ElideMiddle : Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
            Row {
                id: note
                objectName: "clipNote"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.copied || !(root.hovering && (root.clip.hasTool || root.onCard))
                spacing: 0
                SymbolImage {
                    visible: root.copied
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "checkmark"
                    size: 10
                    color: NotchPalette.primary
                }
                Text {
                    objectName: "clipFeedback"
                    visible: root.copied
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pastes ? qsTr(" Pasted") : qsTr(" Copied")
                    font: Typography.caption
                    color: NotchPalette.primary
                }
                Text {
                    visible: !root.copied && root.clip.app !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.clip.app + " \u00b7 "
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                }
                RelativeTimeText {
                    objectName: "clipTime"
                    visible: !root.copied
                    anchors.verticalCenter: parent.verticalCenter
                    date: root.clip.copiedAt
                    font: Typography.caption
                    color: NotchPalette.tertiary
                }
            }
        }

        Rectangle {
            id: toolButton
            objectName: "clipToolButton"
            visible: root.hovering && root.clip.hasTool
            anchors.verticalCenter: parent.verticalCenter
            width: toolLabel.implicitWidth + 12
            height: 20
            radius: 10
            color: NotchPalette.fillStrong
            Row {
                id: toolLabel
                anchors.centerIn: parent
                spacing: 3
                Text {
                    text: root.clip.toolTitle
                    font: Typography.caption
                    color: NotchPalette.primary
                }
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.up.forward"
                    size: 9
                    color: NotchPalette.primary
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.openTool()
            }
        }

        Item {
            id: endStack
            visible: !(root.onCard && !root.hovering)
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            SymbolImage {
                objectName: "clipReturnHint"
                anchors.centerIn: parent
                symbol: "return"
                size: 10
                color: NotchPalette.tertiary
                opacity: root.isSelected && !root.hovering ? 1 : 0
            }
            Rectangle {
                objectName: "clipRemoveButton"
                anchors.fill: parent
                radius: 9
                color: NotchPalette.fillStrong
                opacity: root.hovering ? 1 : 0
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Remove from history")
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: "xmark"
                    size: 9
                    color: NotchPalette.secondary
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.hovering
                    onClicked: root.remove()
                }
            }
        }
    }
}
