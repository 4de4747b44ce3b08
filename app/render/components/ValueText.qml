import QtQuick
import Nimbril

// A typed value as one line of text at a density: a fact's value, a stat's number, a meter's
// amounts. The caller gives the font, colour and width; the text is cut at its end when it
// does not fit. When the number changes, only the digits that changed roll over Motion.number,
// upwards when it grew and downwards when it fell; a text value, and every change under reduced
// motion, cross-fades. In a static render it simply changes. A clock is live: it changes at the
// start of every minute and draws its day-period mark ("PM") smaller.
Item {
    id: root

    required property typedValue value
    property int density: ValueTexts.Regular
    property font font
    property color color: NotchPalette.primary
    property int elide: Text.ElideRight

    readonly property string text: ValueTexts.text(value, density, minutes.now)
    readonly property motionCurve fade: ViewEnvironment.motion.number
    readonly property bool ticks: value.isClock && !ViewEnvironment.isStaticRender
    property string previousText
    property typedValue previousValue
    property bool shown: false

    // While the digits roll the line takes the room of the rolling columns, so none is cut.
    implicitWidth: current.rolling ? Math.max(current.implicitWidth, rolls.item.implicitWidth + current.markWidth)
                                   : current.implicitWidth
    implicitHeight: current.implicitHeight

    onTextChanged: {
        if (shown && fade.duration > 0 && previousText !== text) {
            const direction = ValueTexts.change(previousValue, value, ViewEnvironment.reduceMotion);
            change.complete();
            if (rolls.item)
                rolls.item.settle();
            // The roll is made at the first change that may roll: most values never change while
            // they show, and a list of them is made faster without it.
            if (direction !== 0)
                rolls.active = true;
            const rolled = direction !== 0
                && rolls.item.play(current.runsOf(previousText)[0], current.runsOf(text)[0], direction);
            if (!rolled) {
                leaving.text = previousText;
                change.restart();
            }
        }
        previousText = text;
        previousValue = value;
    }
    Component.onCompleted: {
        previousText = text;
        previousValue = value;
        shown = true;
    }

    PeriodicTimeline {
        id: minutes
        start: 0
        interval: 60
        live: root.ticks
    }

    // One text as drawn: a single run, or a clock's time at full size with its day-period
    // mark at about four fifths on the same baseline.
    component Face: Item {
        id: face

        property string text
        // True while the digit roll draws the time in its place; the mark stays.
        property bool rolling: false
        property real rollingWidth: 0
        readonly property var runs: runsOf(text)
        readonly property real markWidth: mark.visible ? mark.implicitWidth : 0

        function runsOf(shown) {
            return root.value.isClock ? ValueTexts.clockRuns(shown) : [shown, ""];
        }

        implicitWidth: whole.implicitWidth + mark.implicitWidth
        implicitHeight: whole.implicitHeight
        width: root.width

        Text {
            id: whole
            objectName: "valueTextRun"
            width: Math.max(0, face.width - mark.implicitWidth)
            opacity: face.rolling ? 0 : 1
            text: face.runs[0]
            font: root.font
            color: root.color
            elide: root.elide
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        Text {
            id: mark
            objectName: "valueTextMark"
            x: face.rolling ? Math.min(face.rollingWidth, whole.width) : whole.width
            anchors.baseline: whole.baseline
            visible: text !== ""
            text: face.runs[1]
            font.family: root.font.family
            font.weight: root.font.weight
            font.pixelSize: Math.max(1, Math.round(root.font.pixelSize * 0.8))
            color: root.color
            textFormat: Text.PlainText
        }
    }

    Face {
        id: leaving
        objectName: "valueTextLeaving"
        opacity: 0
    }

    Face {
        id: current
        objectName: "valueText"
        text: root.text
        rolling: rolls.item ? rolls.item.running : false
        rollingWidth: rolls.item ? rolls.item.width : 0
    }

    Loader {
        id: rolls
        active: false
        sourceComponent: DigitRoll {
            objectName: "valueTextRoll"
            width: Math.min(implicitWidth, Math.max(0, root.width - current.markWidth))
            height: current.implicitHeight
            font: root.font
            color: root.color
            curve: root.fade
        }
    }

    ParallelAnimation {
        id: change
        objectName: "valueTextChange"

        NumberAnimation {
            target: leaving
            property: "opacity"
            from: 1
            to: 0
            duration: root.fade.duration
            easing: root.fade.easing
        }
        NumberAnimation {
            target: current
            property: "opacity"
            from: 0
            to: 1
            duration: root.fade.duration
            easing: root.fade.easing
        }
    }
}
