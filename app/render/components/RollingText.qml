import QtQuick
import Nimbril

// One line of text whose changes roll with `direction` (1 up, -1 down) over Motion.number, or
// cross-fade (0, and under reduced motion); in a static render it simply changes. For a number
// the view holds as text, such as a run's percentage.
Item {
    id: root

    property string text
    property int direction: 1
    property font font
    property color color: NotchPalette.primary

    readonly property motionCurve curve: ViewEnvironment.motion.number
    readonly property int playing: ViewEnvironment.reduceMotion ? 0 : direction
    readonly property real rollDistance: Math.round(current.implicitHeight * 0.6)
    property string previousText
    property bool shown: false

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
    baselineOffset: current.baselineOffset
    clip: change.running && playing !== 0

    onTextChanged: {
        if (shown && curve.duration > 0 && previousText !== text) {
            leaving.text = previousText;
            change.restart();
        }
        previousText = text;
    }
    Component.onCompleted: {
        previousText = text;
        shown = true;
    }

    Text {
        id: leaving
        anchors.right: parent.right
        opacity: 0
        font: root.font
        color: root.color
        textFormat: Text.PlainText
    }
    Text {
        id: current
        anchors.right: parent.right
        text: root.text
        font: root.font
        color: root.color
        textFormat: Text.PlainText
    }

    ParallelAnimation {
        id: change
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: leaving; property: "y"; from: 0; to: -root.playing * root.rollDistance; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: current; property: "y"; from: root.playing * root.rollDistance; to: 0; duration: root.curve.duration; easing: root.curve.easing }
    }
}
