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

    // The footer's buttons before its flexible space, each with its title and symbol: the setups
    // menu, then Revert while the draft differs from the opened layout.
    function leading(kind) {
        const slots = footer.editor.footerLeading;
        for (let i = 0; i < slots.length; ++i)
            if (slots[i].kind === kind)
                return slots[i];
        return null;
    }

    Row {
        spacing: 6
        ToolButton {
            readonly property var slot: footer.leading("setups")
            objectName: "setupsButton"
            title: slot?.title ?? ""
            icon: slot?.symbol ?? ""
            onPressed: {
                if (footer.interactions)
                    footer.interactions.popUpChoice(footer.editor.setupsMenu, -1, footer,
                                                    index => footer.editor.chooseSetup(index));
            }
        }
        ToolButton {
            readonly property var slot: footer.leading("revert")
            objectName: "revertButton"
            visible: slot !== null
            title: slot?.title ?? ""
            icon: slot?.symbol ?? ""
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
