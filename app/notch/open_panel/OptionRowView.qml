import QtQuick
import Nimbril

// One option of the card's source: its title and description on the left, on the right the
// control its kind gets (a text field, a switch, segments or a menu, a stepper; nothing for a
// password), and the suggestions under it while it is typed into.
Column {
    id: root

    required property OptionRowObject row

    topPadding: 6
    bottomPadding: 6
    spacing: 4

    Item {
        objectName: "optionLine"
        width: root.width
        height: Math.max(label.implicitHeight, control.height)

        Column {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(180, parent.width - control.width - 8)
            spacing: 1
            Text {
                objectName: "optionTitle"
                width: parent.width
                text: root.row.title
                font: Typography.label
                color: NotchPalette.primary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                objectName: "optionDescription"
                visible: text !== ""
                width: parent.width
                text: root.row.description
                font: Typography.caption
                color: NotchPalette.tertiary
                // A sentence that explains is never cut: it takes the lines it needs, and the
                // page grows or scrolls.
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }

        Loader {
            id: control
            objectName: "optionControl"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: item ? item.implicitWidth : 0
            height: item ? item.implicitHeight : 0
            sourceComponent: {
                switch (root.row.kind) {
                case OptionKind.TextField: return textField;
                case OptionKind.Checkbox: return toggle;
                case OptionKind.Dropdown: return root.row.choicesFitSegments ? segments : menu;
                case OptionKind.Number: return stepper;
                default: return null;
                }
            }
        }
    }

    Loader {
        active: root.row.isEditing && root.row.suggestions.length > 0
        visible: active
        width: root.width
        sourceComponent: SuggestionList { row: root.row }
    }

    Component {
        id: textField
        OptionText { row: root.row }
    }
    Component {
        id: toggle
        NotchSwitch {
            checked: root.row.flag
            Accessible.name: root.row.title
            onToggled: on => root.row.setFlag(on)
        }
    }
    Component {
        id: segments
        ToolSegments {
            options: root.row.choices
            selection: root.row.selectedChoice
            onSelected: value => root.row.choose(value)
        }
    }
    Component {
        id: menu
        OptionMenu {
            options: root.row.choices
            title: root.row.selectedTitle
            selected: root.row.selectedChoice
            onChosen: value => root.row.choose(value)
        }
    }
    Component {
        id: stepper
        OptionStepper {
            row: root.row
            Accessible.name: root.row.title
        }
    }
}
