import QtQuick
import Nimbril

// A typed value as one line of text at a density: a fact's value, a stat's number, a meter's
// amounts. The caller gives the font, colour and width; the text is cut at its end when it
// does not fit. A new text cross-fades in (digits do not roll), over Motion.number or the
// reduced motion; in a static render it simply changes. A clock is live: it changes at the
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
    property bool shown: false

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    onTextChanged: {
        if (shown && fade.duration > 0 && previousText !== text) {
            leaving.text = previousText;
            crossFade.restart();
        }
        previousText = text;
    }
    Component.onCompleted: {
        previousText = text;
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
        id: crossFade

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
