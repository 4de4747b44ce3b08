import QtQuick
import Nimbril

// A line while the number in it changes: one column per character, the digits that changed
// rolling in the direction of the change (the old one leaves as the new one comes in from the
// other side), a changed sign, unit or separator fading, the rest standing still; a column that
// comes or goes grows or shrinks as it does. It draws only while a change plays: the caller
// shows its settled text the rest of the time.
Item {
    id: roll

    property font font
    property color color: NotchPalette.primary
    property motionCurve curve
    // How far a rolling character travels; the line is cut at its edges, so it never runs over
    // its neighbours.
    readonly property real distance: Math.round(metrics.height * 0.6)
    property var columns: []
    property real progress: 1
    readonly property bool running: motion.running

    // Plays the change from `from` to `to`, rolling `direction` (DigitRolls.Up or Down, or 0 to
    // read it from the texts). False when the change is not a number's: the caller cross-fades.
    function play(from, to, direction) {
        const found = DigitRolls.columns(from, to, direction);
        if (found.length === 0) {
            settle();
            return false;
        }
        columns = found;
        motion.restart();
        return true;
    }

    // Ends a change that is playing, as if it had run its course.
    function settle() {
        motion.complete();
    }

    visible: running
    clip: true
    implicitWidth: row.implicitWidth
    implicitHeight: metrics.height
    baselineOffset: metrics.ascent

    FontMetrics {
        id: metrics
        font: roll.font
    }

    Row {
        id: row
        Repeater {
            model: roll.columns
            delegate: Item {
                id: column

                required property var modelData
                readonly property int motion: modelData.motion
                readonly property bool rolls: motion === DigitRolls.Up || motion === DigitRolls.Down
                // Advances, not drawn widths, so a space keeps its room.
                readonly property real fromWidth: metrics.advanceWidth(modelData.from)
                readonly property real toWidth: metrics.advanceWidth(modelData.to)

                objectName: "digitRollColumn"
                width: fromWidth + (toWidth - fromWidth) * roll.progress
                height: roll.height

                Text {
                    objectName: "digitRollLeaving"
                    x: (column.width - column.fromWidth) / 2
                    y: column.rolls ? -column.motion * roll.distance * roll.progress : 0
                    visible: column.motion !== DigitRolls.Still
                    opacity: 1 - roll.progress
                    text: column.modelData.from
                    font: roll.font
                    color: roll.color
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "digitRollArriving"
                    x: (column.width - column.toWidth) / 2
                    y: column.rolls ? column.motion * roll.distance * (1 - roll.progress) : 0
                    opacity: column.motion === DigitRolls.Still ? 1 : roll.progress
                    text: column.modelData.to
                    font: roll.font
                    color: roll.color
                    textFormat: Text.PlainText
                }
            }
        }
    }

    NumberAnimation {
        id: motion
        objectName: "digitRollMotion"
        target: roll
        property: "progress"
        from: 0
        to: 1
        duration: roll.curve.duration
        easing: roll.curve.easing
    }
}
