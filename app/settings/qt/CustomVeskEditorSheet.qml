import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The sheet of one custom vesk: its fields in four groups, the address's test, and Delete,
// Cancel and Add or Save. Everything goes through the section's object; nothing is stored
// before Add or Save.
Rectangle {
    id: sheet

    required property QtObject section
    readonly property var editor: section ? section.editor : ({})

    objectName: "customVeskEditor"
    implicitWidth: 460
    implicitHeight: 620
    color: palette.window

    component FieldRow: RowLayout {
        property alias label: rowLabel.text
        Layout.fillWidth: true
        spacing: 8
        Label { id: rowLabel; font.pixelSize: 13; Layout.preferredWidth: 110 }
    }
    component Field: TextField {
        property string field
        // Off for a number, which is read once the field is left.
        property bool live: true
        maximumLength: TextEntry.unbounded
        Layout.fillWidth: true
        font.pixelSize: 13
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextEdited: if (live) sheet.section.set(field, text)
        // A field nobody is typing in shows its text from the start (an address's scheme and
        // host), not scrolled to its end where setting the text left the cursor.
        onTextChanged: if (!activeFocus) cursorPosition = 0
        onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
        Component.onCompleted: cursorPosition = 0
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                x: 20
                width: parent.width - 40
                spacing: 14

                FormSection {
                    Layout.topMargin: 16
                    FieldRow {
                        label: "Name"
                        Field { objectName: "nameField"; field: "name"; text: sheet.editor.name || ""; placeholderText: "API p95" }
                    }
                    FieldRow {
                        label: "Icon"
                        Field { objectName: "iconField"; field: "icon"; text: sheet.editor.icon || ""; placeholderText: "Symbol name" }
                        SymbolImage {
                            symbol: Symbols.existing(sheet.editor.icon || "", "questionmark")
                            size: 14
                            color: sheet.palette.placeholderText
                            Layout.preferredWidth: 22
                        }
                    }
                }

                FormSection {
                    title: "Where the value comes from"
                    FieldRow {
                        label: "URL"
                        Field {
                            objectName: "urlField"
                            field: "url"
                            text: sheet.editor.url || ""
                            placeholderText: "https://api.example.com/stats"
                        }
                    }
                    FieldRow {
                        label: "Token"
                        Field {
                            objectName: "tokenField"
                            field: "token"
                            echoMode: TextInput.Password
                            placeholderText: sheet.editor.tokenPrompt || ""
                        }
                    }
                    FieldRow {
                        label: "Path"
                        Field { objectName: "pathField"; field: "path"; text: sheet.editor.path || ""; placeholderText: "data.latency.p95" }
                    }
                    Label {
                        text: "Where the value is in the JSON response, like <code>data.price</code> or <code>items[0].count</code>. Leave empty for a plain-number response."
                        textFormat: Text.StyledText
                        font.pixelSize: 11
                        color: sheet.palette.placeholderText
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Button {
                            objectName: "testButton"
                            text: sheet.editor.testing ? "Testing…" : "Test"
                            enabled: sheet.editor.canTest === true
                            onClicked: sheet.section.test()
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            objectName: "testHint"
                            visible: (sheet.editor.hint || "").length > 0
                            text: sheet.editor.hint || ""
                            font.pixelSize: 11
                            color: sheet.palette.placeholderText
                            // Takes the room it needs, and wraps where the row has less.
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                        }
                        RowLayout {
                            objectName: "testResult"
                            visible: (sheet.editor.hint || "").length === 0 && sheet.editor.hasOutcome === true
                            spacing: 4
                            Layout.maximumWidth: 260
                            readonly property color tone: sheet.editor.succeeded ? "#34c759" : "#ff3b30"
                            SymbolImage {
                                symbol: sheet.editor.succeeded ? "checkmark.circle.fill" : "xmark.octagon.fill"
                                size: 12
                                color: parent.tone
                            }
                            Label {
                                objectName: "testOutcome"
                                text: sheet.editor.outcome || ""
                                color: parent.tone
                                font.pixelSize: sheet.editor.succeeded ? 13 : 11
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                        }
                    }
                }

                FormSection {
                    title: "How it shows"
                    FieldRow {
                        label: "Format"
                        ChoiceBox {
                            objectName: "formatPicker"
                            label: "Format"
                            model: ["Number", "Currency", "Percent (0–1)", "Duration (seconds)", "Text"]
                            currentIndex: sheet.editor.format !== undefined ? sheet.editor.format : 0
                            Layout.fillWidth: true
                            onActivated: index => sheet.section.set("format", index)
                        }
                    }
                    FieldRow {
                        visible: sheet.editor.showsUnit === true
                        label: sheet.editor.unitLabel || "Unit"
                        Field { objectName: "unitField"; field: "unit"; text: sheet.editor.unit || ""; placeholderText: sheet.editor.unitPlaceholder || "" }
                    }
                    FieldRow {
                        label: "Refresh"
                        ChoiceBox {
                            objectName: "refreshPicker"
                            label: "Refresh"
                            model: sheet.section ? sheet.section.refreshChoices : []
                            textRole: "title"
                            displayText: currentIndex < 0 ? "" : currentText
                            currentIndex: sheet.editor.refreshIndex !== undefined ? sheet.editor.refreshIndex : -1
                            Layout.fillWidth: true
                            onActivated: index => sheet.section.set("refreshMinutes", model[index].minutes)
                        }
                    }
                }

                FormSection {
                    title: "Alert"
                    Layout.bottomMargin: 12
                    FieldRow {
                        label: "Needs you when"
                        ChoiceBox {
                            objectName: "conditionPicker"
                            label: "Needs you when"
                            model: ["Never", "Above", "Below", "When it changes"]
                            currentIndex: sheet.editor.condition !== undefined ? sheet.editor.condition : 0
                            Layout.fillWidth: true
                            onActivated: index => sheet.section.set("condition", index)
                        }
                    }
                    FieldRow {
                        visible: sheet.editor.showsThreshold === true
                        label: "Threshold"
                        Field {
                            objectName: "thresholdField"
                            field: "threshold"
                            text: sheet.editor.threshold || ""
                            live: false
                            onEditingFinished: sheet.section.set("threshold", text)
                        }
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.alpha(sheet.palette.mid, 0.6) }

        RowLayout {
            objectName: "editorButtons"
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Button {
                objectName: "deleteButton"
                visible: sheet.editor.isNew === false
                text: "Delete"
                palette.buttonText: "#ff3b30"
                onClicked: sheet.section.remove()
            }
            Label {
                objectName: "tokenError"
                Layout.fillWidth: true
                visible: (sheet.editor.tokenError || "").length > 0
                text: sheet.editor.tokenError || ""
                color: "#ff3b30"
                font.pixelSize: 11
                wrapMode: Text.Wrap
            }
            Item { Layout.fillWidth: true; visible: !((sheet.editor.tokenError || "").length > 0) }
            Button {
                objectName: "cancelButton"
                text: "Cancel"
                onClicked: sheet.section.cancel()
            }
            Button {
                objectName: "confirmButton"
                text: sheet.editor.confirmTitle || "Add"
                highlighted: true
                enabled: sheet.editor.canSave === true
                onClicked: sheet.section.save()
            }
        }
    }
    Shortcut { sequences: [StandardKey.Cancel]; onActivated: sheet.section.cancel() }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.editor.canSave === true
        onActivated: sheet.section.save()
    }
}
