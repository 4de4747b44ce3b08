import QtQuick
import Nimbril

// A typed value as one line of text at a density: a fact's value, a stat's number, a meter's
// amounts. The caller gives the font, colour and width; the text is cut at its end when it
// does not fit. A new number rolls in over Motion.number, upwards when it grew and downwards
// when it fell; a text value, and every change under reduced motion, cross-fades. In a static
// render it simply changes. A clock is live: it changes at the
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
    // The change playing: 1 rolls up, -1 rolls down, 0 cross-fades.
    property int direction: 0
    readonly property real rollDistance: Math.round(current.implicitHeight * 0.6)

    // A rolling text is cut at the line's edges, so it never runs over its neighbours.
    clip: change.running && direction !== 0

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    onTextChanged: {
        if (shown && fade.duration > 0 && previousText !== text) {
            leaving.text = previousText;
            direction = ValueTexts.change(previousValue, value, ViewEnvironment.reduceMotion);
            change.restart();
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
        readonly property var runs: root.value.isClock ? ValueTexts.clockRuns(text) : [text, ""]

        implicitWidth: whole.implicitWidth + mark.implicitWidth
        implicitHeight: whole.implicitHeight
        width: root.width

        Text {
            id: whole
            objectName: "valueTextRun"
            width: Math.max(0, face.width - mark.implicitWidth)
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
            x: whole.width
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
            target: leaving
            property: "y"
            from: 0
            to: -root.direction * root.rollDistance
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
        NumberAnimation {
            target: current
            property: "y"
            from: root.direction * root.rollDistance
            to: 0
            duration: root.fade.duration
            easing: root.fade.easing
        }
    }
}
