import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// Records one global shortcut: press the button, then a key with a modifier; Escape or the
// button again gives up. Choosing is all it does: whoever owns the setting registers it.
RowLayout {
    id: field

    // {keyCode, carbonModifiers}, or nothing when no shortcut is set.
    required property var combo
    required property string name
    required property QtObject keys
    property bool isRecording: false

    signal chosen(var combo)

    spacing: 6
    Accessible.role: Accessible.Grouping
    Accessible.name: keys.recorderAccessibleLabel(name, isRecording, combo)

    function startRecording() {
        isRecording = true
        button.forceActiveFocus()
    }
    function stopRecording() { isRecording = false }

    Button {
        id: button
        objectName: field.objectName + "Button"
        text: field.keys.recorderLabel(field.isRecording, field.combo)
        font.pixelSize: 13
        implicitWidth: Math.max(132 + leftPadding + rightPadding, implicitContentWidth + leftPadding + rightPadding)
        onClicked: field.isRecording ? field.stopRecording() : field.startRecording()
        onActiveFocusChanged: if (!activeFocus) field.stopRecording()
        SettingsFocusRing {}

        // While recording every key is the recorder's: no shortcut of the window sees it.
        Keys.onShortcutOverride: (event) => event.accepted = field.isRecording
        Keys.onPressed: (event) => {
            if (!field.isRecording) return
            event.accepted = true
            const step = field.keys.recordKey(event.key, event.modifiers)
            if (step.cancels) {
                field.stopRecording()
            } else if (step.records) {
                field.stopRecording()
                field.chosen(step.combo)
            }
        }
    }
    // Holds the clear button's place, so the buttons of the rows stay aligned.
    Item {
        implicitWidth: 22
        implicitHeight: button.implicitHeight
        ToolButton {
            anchors.fill: parent
            objectName: field.objectName + "Clear"
            visible: !field.isRecording && !!field.combo
            text: "✕"
            font.pixelSize: 11
            flat: true
            opacity: 0.6
            ToolTip.visible: hovered
            ToolTip.text: "Clear shortcut"
            Accessible.name: "Clear shortcut"
            // It hides once the shortcut is gone: the keys go on from the recorder's button.
            onClicked: {
                const hadKeys = activeFocus
                field.chosen(null)
                if (hadKeys) button.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }

    Component.onDestruction: stopRecording()
}
