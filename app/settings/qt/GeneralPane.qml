import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The General pane: every control writes straight into the settings; there is no Save.
ScrollView {
    id: pane

    required property QtObject settings
    required property QtObject general

    contentWidth: availableWidth
    clip: true

    component SectionHeader: Label {
        font.pixelSize: 13
        font.weight: Font.DemiBold
        topPadding: 14
    }
    component SectionFooter: Label {
        font.pixelSize: 11
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    component RowLabel: Label {
        font.pixelSize: 13
        Layout.fillWidth: true
    }

    ColumnLayout {
        width: pane.availableWidth - 48
        x: 24
        spacing: 6

        SectionHeader { text: "Behavior" }
        RowLayout {
            RowLabel { text: "Expand on" }
            SegmentBar {
                id: expandOn
                objectName: "expandOn"
                currentIndex: pane.settings.expandTrigger === "click" ? 1 : 0
                Accessible.name: "Expand on"
                // The arrows move the choice as a click does: what shows chosen is the setting.
                onChosen: (index) => pane.settings.expandTrigger = index === 1 ? "click" : "hover"
                SegmentButton { text: "Hover"; width: 70 }
                SegmentButton { text: "Click"; width: 70 }
            }
        }
        RowLayout {
            objectName: "hoverDelayRow"
            visible: pane.settings.expandTrigger === "hover"
            RowLabel { text: "Hover delay" }
            Slider {
                objectName: "hoverDelay"
                Layout.maximumWidth: 180
                from: 0
                to: 400
                stepSize: 10
                // The range as assistive technology reads it.
                readonly property real minimumValue: from
                readonly property real maximumValue: to
                Accessible.name: "Hover delay"
                value: pane.settings.hoverDelayMilliseconds
                onMoved: pane.settings.hoverDelayMilliseconds = pane.general.hoverDelayFromSlider(value)
            }
            Label {
                text: pane.general.hoverDelayText(pane.settings.hoverDelayMilliseconds)
                font.pixelSize: 13
                color: palette.placeholderText
                horizontalAlignment: Text.AlignRight
                Layout.preferredWidth: 52
            }
        }
        SettingsSwitch {
            SettingsFocusRing {}
            text: "Peek when something changes"
            checked: pane.settings.peekEnabled
            onToggled: pane.settings.peekEnabled = checked
        }
        ColumnLayout {
            objectName: "workingHours"
            enabled: pane.settings.peekEnabled
            opacity: enabled ? 1 : 0.45
            SettingsSwitch {
                SettingsFocusRing {}
                text: "Only during working hours"
                checked: pane.settings.workingHoursEnabled
                onToggled: pane.settings.workingHoursEnabled = checked
            }
            RowLayout {
                visible: pane.settings.workingHoursEnabled
                RowLabel { text: "From" }
                TimeField {
                    objectName: "workingHoursFrom"
                    name: "From"
                    minutes: pane.settings.workingHoursStart
                    onChosen: (m) => pane.settings.workingHoursStart = m
                }
                Label { text: "to"; font.pixelSize: 13 }
                TimeField {
                    objectName: "workingHoursTo"
                    name: "To"
                    minutes: pane.settings.workingHoursEnd
                    onChosen: (m) => pane.settings.workingHoursEnd = m
                }
            }
            SettingsSwitch {
                SettingsFocusRing {}
                visible: pane.settings.workingHoursEnabled
                text: "Weekdays only"
                checked: pane.settings.workingHoursWeekdaysOnly
                onToggled: pane.settings.workingHoursWeekdaysOnly = checked
            }
        }
        // No "Haptic feedback" here: Linux has no pointer haptics to drive. The stored setting
        // stays as it is, so a profile keeps its value.

        SectionHeader { text: "Display" }
        RowLayout {
            RowLabel { text: "Show on" }
            ChoiceBox {
                label: "Show on"
                readonly property var values: ["allScreens", "screenWithCursor", "notchScreen", "primaryScreen"]
                model: ["All screens", "Screen with the pointer", "Built-in screen", "Main screen"]
                currentIndex: Math.max(0, values.indexOf(pane.settings.displayMode))
                onActivated: (i) => pane.settings.displayMode = values[i]
                Layout.preferredWidth: 240
            }
        }
        RowLayout {
            RowLabel { text: "Tuck away over fullscreen apps" }
            ChoiceBox {
                label: "Tuck away over fullscreen apps"
                readonly property var values: ["withoutNotch", "everywhere", "never"]
                model: ["On screens without a notch", "On every screen", "Never"]
                currentIndex: Math.max(0, values.indexOf(pane.settings.fullscreenBehavior))
                onActivated: (i) => pane.settings.fullscreenBehavior = values[i]
                Layout.preferredWidth: 240
            }
        }
        SettingsSwitch {
            SettingsFocusRing {}
            text: "Hide from screen recordings and sharing"
            checked: pane.settings.hideFromScreenRecording
            onToggled: pane.settings.hideFromScreenRecording = checked
        }
        SectionFooter {
            text: "Tucked away, the notch opens when you push the pointer up to it, or with the Open Nimbril shortcut."
        }

        RowLayout {
            spacing: 8
            Layout.topMargin: 14
            SettingsSwitch {
                SettingsFocusRing {}
                text: "Sounds"
                checked: pane.settings.soundsEnabled
                onToggled: pane.settings.soundsEnabled = checked
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            Button { text: "Preview"; onClicked: pane.general.playPreview() }
        }
        SectionFooter { text: "Plays for attention, success, and failure cues." }

        RowLayout {
            Layout.topMargin: 14
            RowLabel { text: "Remind me about unanswered questions" }
            ChoiceBox {
                label: "Remind me about unanswered questions"
                id: reminder
                readonly property var values: pane.general.reminderChoices()
                model: values.map((m) => pane.general.reminderLabel(m))
                currentIndex: Math.max(0, values.indexOf(pane.settings.attentionReminderMinutes))
                onActivated: (i) => pane.settings.attentionReminderMinutes = values[i]
                Layout.preferredWidth: 160
            }
        }
        SectionFooter {
            text: "Re-announces a session that’s been waiting on you this long without an answer."
        }

        RowLayout {
            Layout.topMargin: 14
            RowLabel { text: "Open Nimbril" }
            ShortcutRecorderField {
                objectName: "toggleShortcut"
                name: "Open Nimbril shortcut"
                combo: pane.settings.toggleHotKey
                keys: pane.general
                onChosen: (value) => pane.settings.toggleHotKey = value
            }
        }
        RowLayout {
            RowLabel { text: "Hide Nimbril" }
            ShortcutRecorderField {
                objectName: "hideShortcut"
                name: "Hide Nimbril shortcut"
                combo: pane.settings.hideHotKey
                keys: pane.general
                onChosen: (value) => pane.settings.hideHotKey = value
            }
        }
        RowLayout {
            RowLabel { text: "Quick Add" }
            ShortcutRecorderField {
                objectName: "quickAddShortcut"
                name: "Quick Add shortcut"
                combo: pane.settings.quickAddHotKey
                keys: pane.general
                onChosen: (value) => pane.settings.quickAddHotKey = value
            }
        }
        SectionFooter {
            text: "Open Nimbril opens or closes the notch from anywhere, even while another app has focus. Hide Nimbril takes it off the screen when it’s over an app’s menus; press it again, or open Nimbril from the desktop’s app launcher, to bring it back. Quick Add opens a single line that adds to your checklist or notes, then closes. It has no shortcut until you set one."
        }

        SectionHeader { text: "Startup" }
        SettingsSwitch {
            SettingsFocusRing {}
            text: "Launch at login"
            checked: pane.general.loginOn
            onToggled: pane.general.setLaunchAtLogin(checked)
        }
        Label {
            visible: pane.general.loginTone !== GeneralPaneObject.NoLoginNote
            text: "⚠ " + pane.general.loginNote
            font.pixelSize: 10
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            color: pane.general.loginTone === GeneralPaneObject.LoginWarning ? "#f09a37" : "#e0443e"
        }
        Item { Layout.preferredHeight: 24 }
    }
}
