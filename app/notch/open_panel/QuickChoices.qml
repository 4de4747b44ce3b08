import QtQuick
import Nimbril

// A card's quick choices as words on one line: all of them when they fit, else the largest of
// the counts offered that fits, else the smallest, which may then overflow. A press performs the
// choice at once, with no confirmation and no reply field.
FirstThatFits {
    id: root

    required property vesk vesk
    property var choices: []
    // The counts to try, largest first.
    property var counts: []

    Repeater {
        model: root.counts
        delegate: Row {
            required property int modelData
            readonly property int shownCount: modelData
            objectName: "quickLine"
            spacing: 2
            Repeater {
                model: parent.shownCount
                delegate: QuickChoiceWord {
                    required property int index
                    // The counts and the choices change together; a line may outlive its choice.
                    readonly property bool exists: index < root.choices.length
                    label: exists ? root.choices[index].label : ""
                    onClicked: {
                        const bundle = ViewEnvironment.interactions;
                        if (bundle && exists)
                            bundle.perform(root.vesk, root.choices[index]);
                    }
                }
            }
        }
    }
}
