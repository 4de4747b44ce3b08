import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// "In your notch": whether and how one source shows in the panel and beside the camera. Every
// value is read from the layout the pane hands in; every change goes back as one edit.
FormSection {
    id: section

    required property QtObject pane
    readonly property var placing: pane ? pane.placement : ({})

    objectName: "placementSection"
    title: "In your notch"
    footer: [placing.ruleLine, placing.itemsLine].filter(line => line && line.length > 0).join("\n")
    accessory: Button {
        visible: section.placing.canArrange === true
        flat: true
        text: "Arrange in the Notch\u2026"
        font.pixelSize: 11
        onClicked: section.pane.arrange()
    }

    component Row: RowLayout {
        property alias label: rowLabel.text
        Layout.fillWidth: true
        Label { id: rowLabel; font.pixelSize: 13; Layout.fillWidth: true }
    }

    Row {
        label: "Show in the panel"
        SettingsSwitch {
            objectName: "placementPanel"
            checked: section.placing.inPanel === true
            onToggled: section.pane.setPanel(checked)
        }
    }
    Row {
        visible: section.placing.inPanel === true
        label: "Size in the panel"
        ChoiceBox {
            objectName: "placementSize"
            label: "Size in the panel"
            model: ["Row", "Tile", "Card"]
            currentIndex: section.placing.panelSize ?? -1
            onActivated: index => section.pane.setPanelSize(index)
        }
    }
    Row {
        label: "Beside the camera"
        ChoiceBox {
            objectName: "placementEar"
            label: "Beside the camera"
            model: ["Off", "Left ear", "Right ear"]
            currentIndex: section.placing.ear ?? 0
            onActivated: index => section.pane.setEar(index)
        }
    }
    Row {
        visible: section.placing.ear > 0
        label: "Show it"
        ChoiceBox {
            objectName: "placementRule"
            label: "Show it"
            model: ["Always", "When active", "Only alerts"]
            currentIndex: section.placing.rule ?? -1
            onActivated: index => section.pane.setRule(index)
        }
    }
    Row {
        visible: section.placing.ear > 0
        label: "Style"
        ChoiceBox {
            objectName: "placementStyle"
            label: "Style"
            implicitContentWidthPolicy: ComboBox.WidestText
            model: ["Icon and value", "Value", "Icon", "Label and value"]
            currentIndex: section.placing.style ?? -1
            onActivated: index => section.pane.setStyle(index)
        }
    }
    Row {
        label: "Peek when it needs you"
        SettingsSwitch {
            objectName: "placementPeeks"
            checked: section.placing.peeks === true
            onToggled: section.pane.setPeeks(checked)
        }
    }
}
