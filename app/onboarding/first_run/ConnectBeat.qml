import QtQuick
import Nimbril

// The connect beat: one card for the pick at the head of the queue. A new head gets a fresh
// card pushed in from the trailing edge; an empty queue shows nothing. The step's waits run
// while this view is on screen, and not at all in a static render.
Item {
    id: root
    objectName: "connectBeat"

    // The onboarding's stage object; its `connectStep` is the step this view shows.
    required property QtObject firstRun
    readonly property QtObject step: firstRun ? firstRun.connectStep : null
    // The form that takes a pick's typed preferences, shown in the card's body while values
    // are asked for; none leaves that body empty.
    property Component preferenceEntry: Component {
        PreferenceEntry { step: root.step }
    }
    readonly property string pickId: step && step.shown ? step.pickId : ""
    readonly property bool animates: !ViewEnvironment.isStaticRender && !ViewEnvironment.reduceMotion

    implicitHeight: holder.item ? holder.item.implicitHeight : 0

    Component.onCompleted: if (step) step.attach(!ViewEnvironment.isStaticRender)
    Component.onDestruction: if (step) step.detach()

    onPickIdChanged: {
        holder.sourceComponent = null;
        if (pickId === "")
            return;
        holder.sourceComponent = cardComponent;
        // A head known before the loader is complete comes in with it, without the push.
        if (!animates || !holder.item)
            return;
        holder.item.x = root.width;
        push.restart();
    }

    Loader {
        id: holder
        width: root.width
        Component.onCompleted: if (root.pickId !== "") sourceComponent = cardComponent
    }

    NumberAnimation {
        id: push
        readonly property motionCurve curve: ViewEnvironment.motion.expand
        target: holder.item
        property: "x"
        to: 0
        duration: curve.duration
        easing: curve.easing
    }

    Component {
        id: cardComponent
        ConnectCard {
            width: root.width
            step: root.step
            firstRun: root.firstRun
            preferenceEntry: root.preferenceEntry
        }
    }
}
