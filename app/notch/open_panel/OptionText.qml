import QtQuick
import Nimbril

// An option's text: the value in a capsule until it is clicked, then a field that takes typing.
// Return takes the highlighted suggestion or commits the text, Escape gives up, the arrows move
// the highlight; losing focus commits a moment later unless focus comes back.
Item {
    id: root

    required property OptionRowObject row

    implicitWidth: 180 + 16
    implicitHeight: 17 + 10

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: NotchPalette.fill
    }

    MouseArea {
        objectName: "optionValue"
        visible: !root.row.isEditing
        anchors.fill: parent
        onClicked: root.row.begin()
        Text {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 180
            text: root.row.shownText !== "" ? root.row.shownText : root.row.placeholder
            font: Typography.label
            color: root.row.shownText !== "" ? NotchPalette.primary : NotchPalette.tertiary
            elide: Text.ElideMiddle
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    Loader {
        active: root.row.isEditing
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 180
        sourceComponent: TextInput {
            id: field
            objectName: "optionField"
            maximumLength: TextEntry.unbounded
            // Plain typing: no input method predicts or capitalises what is typed.
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            width: 180
            text: root.row.draft
            font: Typography.label
            color: NotchPalette.primary
            selectionColor: NotchPalette.fillStrong
            clip: true
            onTextEdited: root.row.setDraft(text)
            onActiveFocusChanged: root.row.setFocused(activeFocus)
            Keys.onReturnPressed: root.row.submit()
            Keys.onEnterPressed: root.row.submit()
            Keys.onEscapePressed: root.row.cancel()
            Keys.onUpPressed: event => { event.accepted = root.row.move(-1); }
            Keys.onDownPressed: event => { event.accepted = root.row.move(1); }
            // The notch's window becomes key only after it is asked to: focus is given again
            // in six rounds 80 ms apart while the field lacks it, then the caret goes to the end.
            Component.onCompleted: {
                forceActiveFocus();
                cursorPosition = text.length;
                focusRounds.start();
            }
            Timer {
                id: focusRounds
                property int round: 0
                interval: 80
                repeat: true
                onTriggered: {
                    if (!field.activeFocus)
                        field.forceActiveFocus();
                    if (++round < 6)
                        return;
                    stop();
                    caretToEnd.start();
                }
            }
            Timer {
                id: caretToEnd
                interval: 30
                onTriggered: field.cursorPosition = field.text.length
            }
            Text {
                visible: field.text === ""
                text: root.row.placeholder
                font: Typography.label
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
            }
        }
    }
}
