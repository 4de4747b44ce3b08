import QtQuick
import Nimbril

// The onboarding's stage inside the notch: the egg beside the closed notch while waking, then
// the ear row and the beat's content below it. The content's height is reported to the
// onboarding, which sizes the notch to it; a new beat's content rises 10 pt and fades in after
// 0.08 s (only fades under Reduce Motion; stands still in a static render).
Item {
    id: root
    objectName: "firstRunView"

    required property QtObject firstRun
    required property size notchSize
    readonly property string beat: firstRun ? firstRun.beat : ""

    WakingEars {
        visible: root.beat === "waking"
        anchors.horizontalCenter: parent.horizontalCenter
        width: implicitWidth
        height: implicitHeight
        firstRun: root.firstRun
        notchSize: root.notchSize
    }

    StageEars {
        visible: root.beat !== "waking" && root.beat !== ""
        width: root.width
        height: implicitHeight
        firstRun: root.firstRun
        notchSize: root.notchSize
    }

    Loader {
        id: content
        objectName: "firstRunContent"
        y: root.notchSize.height
        width: root.width
        sourceComponent: {
            switch (root.beat) {
            case "hello": return hello;
            case "dress": return dress;
            case "pick": return pick;
            case "connect": return connect;
            default: return null;
            }
        }
        onLoaded: arrive()

        function arrive() {
            if (!item || ViewEnvironment.isStaticRender)
                return;
            item.opacity = 0;
            item.y = ViewEnvironment.reduceMotion ? 0 : 10;
            arrival.restart();
        }
    }

    // What the content measures at its ideal height goes to the onboarding as this beat's. Within
    // a beat it goes at once, in the layout that measured it, so the notch grows in the same frame
    // as its content; a new beat's first height goes once the change of beat is over (the notch's
    // size reads the beat this view follows).
    readonly property real contentHeight: content.item ? content.item.implicitHeight : 0
    property string measuredBeat: ""
    onContentHeightChanged: measuredBeat === beat ? report() : Qt.callLater(report)
    function report() {
        if (contentHeight > 0 && firstRun) {
            firstRun.measured(contentHeight);
            measuredBeat = beat;
        }
    }

    SequentialAnimation {
        id: arrival
        readonly property motionCurve curve: ViewEnvironment.reduceMotion ? ViewEnvironment.motion.reduced
                                                                          : ViewEnvironment.motion.expand
        PauseAnimation { duration: 80 }
        ParallelAnimation {
            NumberAnimation { target: content.item; property: "opacity"; to: 1; duration: arrival.curve.duration; easing: arrival.curve.easing }
            NumberAnimation { target: content.item; property: "y"; to: 0; duration: arrival.curve.duration; easing: arrival.curve.easing }
        }
    }

    Component {
        id: hello
        HelloBeat {
            width: root.width
            firstRun: root.firstRun
        }
    }
    Component {
        id: dress
        DressBeat {
            width: root.width
            firstRun: root.firstRun
        }
    }
    Component {
        id: pick
        PickBeat {
            width: root.width
            firstRun: root.firstRun
        }
    }
    Component {
        id: connect
        ConnectBeat {
            width: root.width
            firstRun: root.firstRun
        }
    }
}
