import QtQuick
import Nimbril

// The card's state effect around its content: the sweep of a success, the shake of a failure
// or the pulse of a stalled card, played again whenever the card's state last changed moves.
// Other states, and an inactive effect, leave the content as it is.
Item {
    id: root

    required property vesk vesk
    property bool active: true
    default property alias content: body.data

    readonly property string effect: {
        if (!active)
            return "";
        switch (vesk.state) {
        case VeskState.Success:
            return "sweep";
        case VeskState.Failure:
            return "shake";
        case VeskState.Stalled:
            return "pulse";
        }
        return "";
    }

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    // The body moves into the effect and back out before the effect goes, so the content
    // outlives a change of state.
    function apply() {
        body.parent = root;
        wrapper.sourceComponent = effect === "sweep" ? sweep : effect === "shake" ? shake : effect === "pulse" ? pulse
                                                                                                       : null;
        if (wrapper.item)
            wrapper.item.content = [body];
    }

    onEffectChanged: apply()
    Component.onCompleted: apply()

    Item {
        id: body
        width: root.width
        height: root.height
    }

    Loader {
        id: wrapper
        objectName: "stateEffect"
        anchors.fill: parent
        property string effect: root.effect
    }

    Component {
        id: sweep
        SuccessSweep {
            trigger: root.vesk.stateChangedAt
        }
    }
    Component {
        id: shake
        FailureShake {
            trigger: root.vesk.stateChangedAt
        }
    }
    Component {
        id: pulse
        StalledPulse {
            trigger: root.vesk.stateChangedAt
        }
    }
}
