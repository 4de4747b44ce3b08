import QtQuick
import Nimbril

// ToolTextInput: the text entry of tool forms, on a filled rounded box (8 points in at the
// sides, 7 at top and bottom). One line for text fields; for code fields several lines in the
// code font (the body font for prose), as tall as ToolControls.codeHeight says (up to 8 rows).
// Typing is plain: no input method predicts or capitalises. A static render draws a text
// instead (8 lines at most for code, 1 otherwise). `edited` gives every change.
Rectangle {
    id: root

    property string placeholder
    property string text
    property bool isCode: false
    property bool isProse: false
    property bool autofocus: false

    signal edited(string text)

    readonly property font inputFont: isCode && !isProse ? Typography.mono : Typography.body
    readonly property bool isStatic: ViewEnvironment.isStaticRender
    // The editor's measured width; 400 until the first layout.
    property real editorWidth: 400

    objectName: "toolTextInput"
    implicitWidth: 240
    implicitHeight: content.height + 14
    radius: 8
    color: NotchPalette.fill

    Item {
        id: content
        x: 8
        y: 7
        width: root.width - 16
        height: root.isStatic ? still.implicitHeight : root.isCode ? ToolControls.codeHeight(root.text, root.placeholder, root.editorWidth) : line.implicitHeight

        Text {
            id: still
            visible: root.isStatic
            width: parent.width
            text: root.text.length > 0 ? root.text : root.placeholder
            font: root.inputFont
            color: root.text.length > 0 ? NotchPalette.primary : NotchPalette.tertiary
            maximumLineCount: root.isCode ? 8 : 1
            wrapMode: root.isCode ? Text.Wrap : Text.NoWrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        TextEdit {
            id: editor
            objectName: "textInputEditor"
            visible: !root.isStatic && root.isCode
            enabled: visible
            anchors.fill: parent
            text: root.text
            font: root.inputFont
            color: NotchPalette.primary
            selectionColor: NotchPalette.fillStrong
            wrapMode: TextEdit.Wrap
            clip: true
            textFormat: TextEdit.PlainText
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextChanged: if (text !== root.text) root.edited(text)
            onWidthChanged: if (width > 0) root.editorWidth = width
        }
        TextInput {
            id: line
            objectName: "textInputLine"
            visible: !root.isStatic && !root.isCode
            enabled: visible
            width: parent.width
            text: root.text
            font: Typography.body
            color: NotchPalette.primary
            selectionColor: NotchPalette.fillStrong
            clip: true
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextChanged: if (text !== root.text) root.edited(text)
        }
        Text {
            objectName: "textInputPlaceholder"
            visible: !root.isStatic && root.text.length === 0
            width: parent.width
            text: root.placeholder
            font: root.isCode ? root.inputFont : Typography.body
            color: NotchPalette.tertiary
            elide: Text.ElideRight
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
