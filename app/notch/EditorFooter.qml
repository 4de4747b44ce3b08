import QtQuick
import Nimbril

// The editor's footer: the setups menu and Revert on the left, Cancel and Done on the right.
Item {
    id: footer

    required property QtObject editor
    property QtObject interactions: null
    signal done
    signal cancel

    implicitHeight: 24

    Row {
        spacing: 6
        ToolButton {
            objectName: "setupsButton"
            title: "Setups"
            onPressed: {
                if (footer.interactions)
                    footer.interactions.popUpChoice(footer.editor.setupsMenu, -1, footer,
                                                    index => footer.editor.chooseSetup(index));
            }
        }
        ToolButton {
            objectName: "revertButton"
            title: "Revert"
            visible: footer.editor.hasChanges
            onPressed: footer.editor.revert()
        }
    }
    Row {
        anchors.right: parent.right
        spacing: 6
        ToolButton {
            objectName: "cancelButton"
            title: "Cancel"
            onPressed: footer.cancel()
        }
        ToolButton {
            objectName: "doneButton"
            title: "Done"
            primary: true
            onPressed: footer.done()
        }
    }
}
