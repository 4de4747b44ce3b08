import QtQuick
import Nimbril

// A score as it stands, one line. A new number rolls in from below; any other new text, and
// every change under reduced motion, cross-fades. The caller gives font and colour.
Item {
    id: root

    property string score
    property font font
    property color color: NotchPalette.primary

    readonly property motionCurve curve: ViewEnvironment.motion.number
    property string previous
    property bool shown: false

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight
    baselineOffset: current.baselineOffset
    clip: rolling.running

    onScoreChanged: {
        if (shown && curve.duration > 0 && previous !== score) {
            leaving.text = previous;
            if (ScoreViews.transition(score, ViewEnvironment.reduceMotion) === ScoreViews.Numeric)
                rolling.restart();
            else
                fading.restart();
        }
        previous = score;
    }
    Component.onCompleted: {
        previous = score;
        shown = true;
    }

    Text {
        id: leaving
        opacity: 0
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        maximumLineCount: 1
    }

    Text {
        id: current
        objectName: "scoreText"
        text: root.score
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        maximumLineCount: 1
    }

    ParallelAnimation {
        id: fading
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: root.curve.duration; easing: root.curve.easing }
    }

    ParallelAnimation {
        id: rolling
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: leaving; property: "y"; from: 0; to: -root.height; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: current; property: "y"; from: root.height; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: current; property: "opacity"; from: 1; to: 1; duration: root.curve.duration }
    }
}
