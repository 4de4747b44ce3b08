import QtQuick
import Nimbril

// The connect card's form for a pick's typed preferences: one field per preference (a link to
// where the value is found above it, an explanation below), then the alternative and "Save".
// Every keystroke goes into the onboarding's entries; only the focus lives here. Passwords are
// typed into a field that hides them; every other kind is typed as plain text. A still render
// shows each field's prompt in its box and makes no text field.
Column {
    id: root
    objectName: "preferenceEntry"

    required property QtObject step
    readonly property QtObject entry: step ? step.entry : null
    readonly property bool still: ViewEnvironment.isStaticRender
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    spacing: 10

    Component.onCompleted: if (entry) entry.open(!still)
    Component.onDestruction: if (entry) entry.close()

    // The form places the focus itself (the first empty field once shown, or where pending keys
    // went); the field it names takes it.
    Connections {
        target: root.entry
        function onFocusedChanged() { root.focusField(root.entry.focused); }
    }
    function focusField(name) {
        for (let i = 0; i < fields.count; ++i) {
            const group = fields.itemAt(i);
            if (group && group.name === name && group.input)
                group.input.forceActiveFocus();
        }
    }

    Repeater {
        id: fields
        model: root.entry ? root.entry.fields : []
        delegate: Column {
            id: group
            objectName: "preferenceGroup_" + modelData.name
            required property var modelData
            readonly property string name: modelData.name
            readonly property Item input: box.field
            width: root.width
            spacing: 6

            CapsuleChip {
                objectName: "preferenceLink"
                visible: group.modelData.linkURL !== ""
                title: group.modelData.linkTitle
                symbol: "arrow.up.forward.square"
                onClicked: {
                    const interactions = ViewEnvironment.interactions;
                    if (interactions)
                        interactions.openURL(group.modelData.linkURL);
                }
            }

            Rectangle {
                id: box
                property Item field: fieldLoader.item && !root.still ? fieldLoader.item : null
                width: group.width
                height: 34
                radius: 10
                color: NotchPalette.fillStrong
                Text {
                    objectName: "preferencePrompt"
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.still || (box.field !== null && box.field.text === "")
                    text: group.modelData.prompt
                    textFormat: Text.PlainText
                    color: NotchPalette.tertiary
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                Loader {
                    id: fieldLoader
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    active: !root.still
                    sourceComponent: TextInput {
                        objectName: "preferenceField_" + group.name
                        readonly property bool secure: group.modelData.secure
                        maximumLength: TextEntry.unbounded
                        text: root.entry.texts[group.name] || ""
                        echoMode: secure ? TextInput.Password : TextInput.Normal
                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                          | (secure ? Qt.ImhSensitiveData | Qt.ImhHiddenText : 0)
                        color: NotchPalette.primary
                        selectionColor: Qt.rgba(1, 1, 1, 0.25)
                        font.pixelSize: 13
                        clip: true
                        onTextEdited: root.entry.setText(group.name, text)
                        onActiveFocusChanged: {
                            if (activeFocus)
                                root.entry.setFocused(group.name);
                            else if (root.entry.focused === group.name)
                                root.entry.setFocused("");
                        }
                        // Return saves, and on a blank entry does nothing; either way it is this
                        // field's, not the stage's.
                        Keys.onReturnPressed: root.entry.save()
                        Keys.onEnterPressed: root.entry.save()
                    }
                }
            }

            Text {
                objectName: "preferenceDescription"
                visible: group.modelData.description !== ""
                width: group.width
                text: group.modelData.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: NotchPalette.tertiary
                font.family: Typography.peekAmount.family
                font.pixelSize: 11
            }
        }
    }

    Item {
        width: root.width
        height: 28
        CapsuleChip {
            objectName: "preferenceInstead"
            visible: root.entry !== null && root.entry.insteadTitle !== ""
            title: root.entry ? root.entry.insteadTitle : ""
            symbol: root.entry ? root.entry.insteadIcon : ""
            onClicked: root.entry.takeInstead()
        }
        Rectangle {
            id: save
            objectName: "preferenceSave"
            readonly property bool enabled_: root.entry !== null && root.entry.canSave
            anchors.right: parent.right
            width: saveLabel.implicitWidth + 28
            height: 28
            radius: 14
            color: enabled_ ? "white" : NotchPalette.fill
            Behavior on color { enabled: !root.still; ColorAnimation { duration: root.rowCurve.duration; easing: root.rowCurve.easing } }
            Row {
                id: saveLabel
                anchors.centerIn: parent
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Save"
                    textFormat: Text.PlainText
                    color: save.enabled_ ? "black" : NotchPalette.tertiary
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: save.enabled_
                    symbol: "return"
                    size: 10
                    color: "black"
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: save.enabled_
                cursorShape: Qt.PointingHandCursor
                onClicked: root.entry.save()
            }
        }
    }
}
