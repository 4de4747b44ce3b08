import QtQuick
import Nimbril

// A row or card unit of the open panel: the card's row form (or its card form) in the panel's
// row host. A freshly shown row arrives a little after the one above it, rising 6 points while
// it fades in; under Reduce Motion every row fades in at once.
PanelRow {
    id: root

    required property int index
    readonly property bool reduceMotion: ViewEnvironment.reduceMotion
    readonly property motionCurve curve: ViewEnvironment.motion.row
    // Seconds this row waits before it arrives; the panel staggers them.
    property real arrivalDelay: 0
    // Made after the list came, because the scroll or the keyboard brought it: it stands there at
    // once, as if it had been made with the list, with no wait and no motion.
    property bool arrivesAtOnce: false
    property bool hasArrived: false
    property real pause: 0
    property real rise: 0

    content: isCard ? cardForm : rowForm
    transform: Translate { y: root.rise }

    Component {
        id: cardForm
        VeskCard { vesk: root.vesk }
    }
    Component {
        id: rowForm
        ExpandedVesk { vesk: root.vesk; style: 0 }
    }

    function arrive() {
        if (ViewEnvironment.isStaticRender)
            return;
        arrival.stop();
        const first = !hasArrived;
        hasArrived = true;
        if (first && arrivesAtOnce) {
            opacity = 1;
            rise = 0;
            return;
        }
        pause = arrivalDelay;
        opacity = 0;
        rise = reduceMotion ? 0 : 6;
        arrival.start();
    }
    Component.onCompleted: arrive()
    onVeskChanged: if (vesk.id !== shownID) { shownID = vesk.id; arrive(); }
    property string shownID: vesk.id

    SequentialAnimation {
        id: arrival
        PauseAnimation { duration: Math.round(root.pause * 1000) }
        ParallelAnimation {
            NumberAnimation { target: root; property: "opacity"; to: 1; duration: root.curve.duration; easing: root.curve.easing }
            NumberAnimation { target: root; property: "rise"; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        }
    }
}
