import QtQuick
import Nimbril

// A peek's buttons: the second one to the left of the first, both filled with the source's
// tint (white without one) and worded in black or white to suit it. A button that asks for text
// opens the notch and answers there: in the card's option when its source suggests one of that
// name, else in the reply field.
Row {
    id: root

    required property vesk vesk
    required property peekModel peek
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property var look: ({
            "fill": PeekRules.buttonFill(peek.sourceTint),
            "ink": PeekRules.buttonInk(peek.sourceTint)
        })

    spacing: 8

    function answer(action) {
        if (interactions)
            interactions.openNotch();
        if (!model)
            return;
        if (interactions && interactions.suggestsOption(vesk.sourceId, action.id) && !model.showsFirstRunStage()) {
            model.openVesk(vesk.id, vesk.sourceId);
            model.pendingOptionEdit = {
                "name": action.id,
                "text": ""
            };
        } else {
            model.openReply(vesk.id, action.key, "");
        }
    }

    CappedWidth {
        objectName: "peekSecondary"
        visible: root.peek.hasSecondary
        max: PeekRules.buttonCap
        width: implicitWidth
        anchors.verticalCenter: parent.verticalCenter
        ActionButton {
            vesk: root.vesk
            action: root.peek.secondary
            dropDown: root.look
            onNeedsText: root.answer(action)
        }
    }
    CappedWidth {
        objectName: "peekPrimary"
        visible: root.peek.hasPrimary
        max: PeekRules.buttonCap
        width: implicitWidth
        anchors.verticalCenter: parent.verticalCenter
        ActionButton {
            vesk: root.vesk
            action: root.peek.primary
            prominent: true
            dropDown: root.look
            onNeedsText: root.answer(action)
        }
    }
}
