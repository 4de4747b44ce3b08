import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Nimbril

// The person's custom vesks on the custom source's page: a row per vesk with "Edit…", the add
// button, and the editor sheet while one is open.
FormSection {
    id: customSection

    required property QtObject customVesks

    objectName: "customVesksSection"
    title: "Your custom vesks"

    Label {
        objectName: "customVesksEmpty"
        visible: customSection.customVesks.rows.length === 0
        text: "Show any number from any URL: an API’s health, a queue’s depth, your downloads today."
        font.pixelSize: 12
        color: customSection.palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Repeater {
        model: customSection.customVesks.rows
        RowLayout {
            required property var modelData
            objectName: "customVeskRow"
            spacing: 8
            Layout.fillWidth: true
            SymbolImage {
                symbol: Symbols.existing(modelData.icon, "questionmark")
                size: 14
                color: customSection.palette.windowText
                Layout.preferredWidth: 20
            }
            ColumnLayout {
                spacing: 1
                Layout.fillWidth: true
                Label { text: modelData.title; font.pixelSize: 13 }
                Label {
                    text: modelData.detail
                    font.pixelSize: 11
                    color: customSection.palette.placeholderText
                    elide: Text.ElideMiddle
                    Layout.fillWidth: true
                }
            }
            Button {
                text: "Edit…"
                onClicked: customSection.customVesks.edit(modelData.id)
            }
        }
    }
    Button {
        objectName: "newCustomVeskButton"
        text: "+ New Custom Vesk…"
        flat: true
        onClicked: customSection.customVesks.addNew()
    }

    Popup {
        objectName: "customVeskEditorPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: customSection.customVesks.editing
        closePolicy: Popup.CloseOnEscape
        onClosed: if (customSection.customVesks.editing) customSection.customVesks.cancel()
        contentItem: Loader {
            active: customSection.customVesks.editing
            sourceComponent: CustomVeskEditorSheet {
                width: 460
                height: 620
                section: customSection.customVesks
            }
        }
    }
}
