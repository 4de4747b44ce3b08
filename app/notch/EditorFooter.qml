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

    // The setups menu, then Revert while the draft differs from the opened layout, each with
    // its symbol.
    Row {
        spacing: 6
        Repeater {
            model: footer.editor.footerLeading
            ToolButton {
                required property var modelData
                objectName: modelData.kind + "Button"
                title: modelData.title
                icon: modelData.symbol
                onPressed: {
                    if (modelData.kind === "revert")
                        footer.editor.revert();
                    else if (footer.interactions)
                        footer.interactions.popUpChoice(footer.editor.setupsMenu, -1, footer,
                                                        index => footer.editor.chooseSetup(index));
                }
            }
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
