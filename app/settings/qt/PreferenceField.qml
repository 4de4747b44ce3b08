import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// One declared option over its PreferenceFieldModel: the control for its kind, then its
// description and an https link. Text fields commit on Return and when focus leaves.
ColumnLayout {
    id: field

    required property QtObject model
    signal linkActivated(string url)

    objectName: "preferenceField-" + model.name
    Layout.fillWidth: true
    spacing: 2

    RowLayout {
        visible: !(field.model.kind === OptionKind.TextField && field.model.multiline)
        Layout.fillWidth: true
        Label { text: field.model.title; font.pixelSize: 13; Layout.fillWidth: true }
        TextField {
            objectName: "fieldText"
            maximumLength: TextEntry.unbounded
            visible: field.model.kind === OptionKind.TextField || field.model.kind === OptionKind.Password
            Layout.preferredWidth: 220
            echoMode: field.model.kind === OptionKind.Password ? TextInput.Password : TextInput.Normal
            placeholderText: field.model.prompt
            text: field.model.text
            inputMethodHints: Qt.ImhNoPredictiveText
            onTextEdited: field.model.text = text
            onAccepted: field.model.commit()
            onActiveFocusChanged: if (!activeFocus) field.model.commit()
        }
        TextField {
            objectName: "fieldNumber"
            maximumLength: TextEntry.unbounded
            visible: field.model.kind === OptionKind.Number
            Layout.preferredWidth: 120
            horizontalAlignment: TextInput.AlignRight
            text: field.model.numberText
            function apply() { field.model.numberText = text; text = Qt.binding(() => field.model.numberText) }
            onAccepted: { apply(); field.model.commit() }
            onActiveFocusChanged: if (!activeFocus) { apply(); field.model.commit() }
        }
        SettingsSwitch {
            objectName: "fieldFlag"
            visible: field.model.kind === OptionKind.Checkbox
            checked: field.model.flag
            onToggled: field.model.flag = checked
        }
        ChoiceBox {
            objectName: "fieldChoice"
            label: field.model.title
            visible: field.model.kind === OptionKind.Dropdown
            Layout.preferredWidth: 200
            model: field.model.choices
            textRole: "title"
            currentIndex: field.model.choiceIndex
            onActivated: index => field.model.pick(index)
        }
    }
    ColumnLayout {
        visible: field.model.kind === OptionKind.TextField && field.model.multiline
        Layout.fillWidth: true
        spacing: 6
        Label { text: field.model.title; font.pixelSize: 13 }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(64, Math.min(140, editor.implicitHeight + 12))
            radius: 6
            color: Qt.alpha(field.palette.base, 0.5)
            border.color: Qt.alpha(field.palette.mid, 0.6)
            TextArea {
                id: editor
                objectName: "fieldEditor"
                anchors.fill: parent
                anchors.margins: 6
                font.family: "monospace"
                background: null
                text: field.model.text
                onTextChanged: if (text !== field.model.text) field.model.text = text
                onActiveFocusChanged: if (!activeFocus) field.model.commit()
            }
            Text {
                visible: editor.text.length === 0 && field.model.placeholder.length > 0
                x: 11
                y: 6
                text: field.model.placeholder
                font.family: "monospace"
                color: Qt.alpha(field.palette.placeholderText, 0.6)
            }
        }
    }
    Label {
        visible: field.model.description.length > 0
        text: field.model.description
        font.pixelSize: 11
        color: field.palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        objectName: "fieldLink"
        visible: field.model.linkURL.length > 0
        text: field.model.linkTitle + " \u2197"
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: field.palette.highlight
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: field.linkActivated(field.model.linkURL)
        }
    }
}
