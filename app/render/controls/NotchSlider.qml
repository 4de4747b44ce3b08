import QtQuick
import Nimbril

// NotchSlider: the tool forms' slider in the notch's look: a 4-point track, the filled part up
// to the knob's centre and a round knob with a small shadow. A press or drag anywhere moves the
// value, snapped to whole multiples of `step` (counted from zero) and clamped to lower…upper;
// `edited` reports a new value only when it differs. The owner writes it back to `value`.
Item {
    id: root

    property real value
    property real lower: 0
    property real upper: 1
    property real step: 0.01
    property real knob: 14

    signal edited(real newValue)

    readonly property real knobX: ToolControls.sliderFraction(value, lower, upper) * Math.max(width - knob, 0)

    function set(candidate) {
        const written = ToolControls.sliderSet(candidate, root.value, root.lower, root.upper, root.step);
        if (written !== undefined)
            root.edited(written);
    }

    objectName: "notchSlider"
    implicitWidth: 120
    implicitHeight: 20
    Accessible.role: Accessible.Slider
    Accessible.name: Number(root.value).toLocaleString(Qt.locale(), "f", -128)
    Accessible.onIncreaseAction: root.set(root.value + root.step)
    Accessible.onDecreaseAction: root.set(root.value - root.step)

    Rectangle {
        objectName: "sliderTrack"
        width: parent.width
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: NotchPalette.fillStrong
    }
    Rectangle {
        objectName: "sliderFill"
        width: root.knob / 2 + root.knobX
        height: 4
        radius: 2
        anchors.verticalCenter: parent.verticalCenter
        color: NotchPalette.primary
    }
    Rectangle {
        // The knob's shadow: black at 40 %, half a point down, its blur as a soft rim.
        x: root.knobX - 0.5
        y: (root.height - height) / 2 + 0.5
        width: root.knob + 1
        height: width
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.4)
    }
    Rectangle {
        objectName: "sliderKnob"
        x: root.knobX
        anchors.verticalCenter: parent.verticalCenter
        width: root.knob
        height: root.knob
        radius: root.knob / 2
        color: NotchPalette.primary
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => root.set(ToolControls.sliderCandidate(mouse.x, root.width, root.knob, root.lower, root.upper))
        onPositionChanged: mouse => root.set(ToolControls.sliderCandidate(mouse.x, root.width, root.knob, root.lower, root.upper))
    }
}
