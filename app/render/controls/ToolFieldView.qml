import QtQuick
import Nimbril

// ToolFieldView: one field of a tool's form: its label (caption, secondary) above the control,
// beside it for a menu, or left to the control that draws it (switch, stepper), and the control
// its kind calls for, bound to a ToolFieldItem. Every edit goes to the session through `field`.
// `autofocus` asks text, code and colour fields to take the keyboard once on screen.
Item {
    id: root

    required property ToolFieldItem field
    property bool autofocus: false

    objectName: "toolFieldView"
    // The label's or the control's own width, whichever is wider: a line of switches and steppers
    // sets each at this width.
    implicitWidth: Math.max(labels.visible ? labels.implicitWidth : 0, control.item ? control.item.implicitWidth : 0)
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 4

        Row {
            id: labels
            spacing: 6
            visible: root.field.labelPlace !== ToolFieldItem.NoLabel
            Text {
                objectName: "fieldLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.field.label
                font: Typography.caption
                color: NotchPalette.secondary
                textFormat: Text.PlainText
            }
            Loader {
                active: root.field.labelPlace === ToolFieldItem.LabelBeside
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: segmentsControl
            }
        }
        Loader {
            id: control
            objectName: "fieldControl"
            active: root.field.labelPlace !== ToolFieldItem.LabelBeside
            visible: active
            width: column.width
            sourceComponent: {
                switch (root.field.control) {
                case ToolFieldItem.CodeInput: return codeControl;
                case ToolFieldItem.TextInput: return textControl;
                case ToolFieldItem.FileWell: return wellControl;
                case ToolFieldItem.Segments: return segmentsControl;
                case ToolFieldItem.Menu: return segmentsControl;
                case ToolFieldItem.Toggle: return toggleControl;
                case ToolFieldItem.Stepper: return stepperControl;
                case ToolFieldItem.NumberInput: return numberControl;
                case ToolFieldItem.Pairs: return pairsControl;
                case ToolFieldItem.ColorInput: return colorControl;
                default: return null;
                }
            }
        }
    }

    Component {
        id: codeControl
        ToolTextInput {
            placeholder: root.field.placeholder
            spokenName: root.field.label !== "" ? root.field.label : root.field.placeholder
            text: root.field.text
            isCode: true
            isProse: root.field.isProse
            autofocus: root.autofocus
            onEdited: t => root.field.text = t
        }
    }
    Component {
        id: textControl
        ToolTextInput {
            placeholder: root.field.placeholder
            spokenName: root.field.label !== "" ? root.field.label : root.field.placeholder
            text: root.field.text
            autofocus: root.autofocus
            onEdited: t => root.field.text = t
        }
    }
    Component {
        id: wellControl
        ToolFileWell {
            types: root.field.types
            multiple: root.field.multiple
            placeholder: root.field.placeholder.length > 0 ? root.field.placeholder : undefined
            files: root.field.files
            onEdited: f => root.field.files = f
            onChooseRequested: root.field.chooseFiles()
        }
    }
    Component {
        id: segmentsControl
        ToolSegments {
            options: root.field.options
            selection: root.field.choice
            onSelected: v => root.field.choice = v
        }
    }
    Component {
        id: toggleControl
        NotchSwitch {
            label: root.field.label
            checked: root.field.toggle
            onToggled: on => root.field.toggle = on
        }
    }
    Component {
        id: stepperControl
        ToolStepper {
            label: root.field.label
            value: root.field.number
            min: root.field.min
            max: root.field.max
            step: root.field.step
            unit: root.field.unit
            onEdited: n => root.field.number = n
        }
    }
    Component {
        id: numberControl
        ToolNumberInput {
            value: root.field.number
            min: root.field.min
            max: root.field.max
            step: root.field.step
            unit: root.field.unit
            onEdited: n => root.field.number = n
        }
    }
    Component {
        id: pairsControl
        ToolPairsInput {
            pairs: root.field.pairs
            onEdited: p => root.field.pairs = p
        }
    }
    Component {
        id: colorControl
        ToolColorField {
            placeholder: root.field.placeholder !== "" ? root.field.placeholder : "#7C3AED"
            text: root.field.text
            showsRecents: root.field.showsRecents
            autofocus: root.autofocus
            onEdited: t => root.field.text = t
            canPick: ToolControls.canPick
            onPickRequested: root.field.pickColor()
        }
    }
}
