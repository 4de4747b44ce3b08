import QtQuick
import Nimbril

// The editor's footer: the setups menu and Revert on the left, Cancel and Done on the right.
Item {
    id: footer

    required property QtObject editor
    property QtObject interactions: null
    signal done
    signal cancel

    implicitHeight: 26

    Row {
        spacing: 6
        ToolButtonStandIn {
            objectName: "setupsButton"
            title: "Setups"
            onClicked: {
                if (footer.interactions)
                    footer.interactions.popUpChoice(footer.editor.setupsMenu, -1, footer,
                                                    index => footer.editor.chooseSetup(index));
            }
        }
        ToolButtonStandIn {
            objectName: "revertButton"
            title: "Revert"
            visible: footer.editor.hasChanges
            onClicked: footer.editor.revert()
        }
    }
    Row {
        anchors.right: parent.right
        spacing: 6
        ToolButtonStandIn {
            objectName: "cancelButton"
            title: "Cancel"
            onClicked: footer.cancel()
        }
        ToolButtonStandIn {
            objectName: "doneButton"
            title: "Done"
            primary: true
            onClicked: footer.done()
        }
    }
}
