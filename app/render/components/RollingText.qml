import QtQuick
import Nimbril

// One line of text that holds a number, such as a run's percentage: when the number changes,
// only the digits that changed roll over Motion.number, up when it rose and down when it fell
// (read from the texts); a change to or from a text without digits, and every change under
// reduced motion, cross-fades. In a static render it simply changes. The line keeps its right
// edge, so a number that gains a digit grows to the left.
Item {
    id: root

    property string text
    property font font
    property color color: NotchPalette.primary

    readonly property motionCurve curve: ViewEnvironment.motion.number
    property string previousText
    property bool shown: false

    // While the digits roll the line takes the room of the rolling columns, so none is cut.
    implicitWidth: roll.running ? Math.max(current.implicitWidth, roll.implicitWidth) : current.implicitWidth
    implicitHeight: current.implicitHeight
    baselineOffset: current.baselineOffset

    onTextChanged: {
        if (shown && curve.duration > 0 && previousText !== text) {
            change.complete();
            roll.settle();
            const rolled = !ViewEnvironment.reduceMotion && roll.play(previousText, text, 0);
            if (!rolled) {
                leaving.text = previousText;
                change.restart();
            }
        }
        previousText = text;
    }
    Component.onCompleted: {
        previousText = text;
        shown = true;
    }

    Text {
        id: leaving
        objectName: "rollingTextLeaving"
        anchors.right: parent.right
        opacity: 0
        font: root.font
        color: root.color
        textFormat: Text.PlainText
    }
    Text {
        id: current
        objectName: "rollingTextCurrent"
        anchors.right: parent.right
        opacity: roll.running ? 0 : 1
        text: root.text
        font: root.font
        color: root.color
        textFormat: Text.PlainText
    }
    DigitRoll {
        id: roll
        objectName: "rollingTextRoll"
        anchors.right: parent.right
        height: current.implicitHeight
        font: root.font
        color: root.color
        curve: root.curve
    }

    ParallelAnimation {
        id: change
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: root.curve.duration; easing: root.curve.easing }
    }
}
