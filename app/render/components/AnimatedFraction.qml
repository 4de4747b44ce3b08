import QtQml
import QtQuick
import Nimbril

// A progress fraction as a bar or ring shows it: kept within 0 and 1, NaN when the work is
// open-ended (the fraction undefined or NaN). A change from one fraction to another runs with
// Motion.number unless `animates` is off; to or from open-ended it jumps.
QtObject {
    id: root

    property var fraction
    property bool animates: true

    readonly property bool indeterminate: typeof fraction !== "number" || isNaN(fraction)
    readonly property real target: indeterminate ? NaN : Math.max(0, Math.min(1, fraction))
    property real shown: NaN

    property NumberAnimation motion: NumberAnimation {
        target: root
        property: "shown"
        duration: Motion.number.duration
        easing: Motion.number.easing
    }

    onTargetChanged: {
        motion.stop();
        if (!animates || isNaN(target) || isNaN(shown)) {
            shown = target;
            return;
        }
        motion.from = shown;
        motion.to = target;
        motion.start();
    }
    Component.onCompleted: shown = target
}
