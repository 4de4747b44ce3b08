import QtQuick
import Nimbril

// ToolNumberInput: every other number field: a NotchSlider over min…max (when both are given
// and min ≤ max) beside the value's read-out; without both bounds, only the read-out. The slider
// steps by `step`, or a hundredth of the range; the read-out shows two fraction digits when the
// step is below 1. `min`, `max` and `step` may be undefined.
Item {
    id: root

    property real value
    property var min
    property var max
    property var step
    property string unit

    signal edited(real newValue)

    readonly property bool slides: ToolControls.hasSlider(min, max)

    objectName: "toolNumberInput"
    implicitWidth: 200
    implicitHeight: 30

    NotchSlider {
        id: slider
        visible: root.slides
        anchors.left: parent.left
        anchors.right: readOut.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        value: root.value
        lower: root.slides ? root.min : 0
        upper: root.slides ? root.max : 0
        step: ToolControls.sliderStep(root.min, root.max, root.step)
        knob: 14
        onEdited: newValue => root.edited(newValue)
    }
    Text {
        id: readOut
        objectName: "numberReadOut"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(44, implicitWidth)
        horizontalAlignment: Text.AlignRight
        text: ToolControls.readOutText(root.value, root.step, root.unit)
        font: Typography.caption
        color: NotchPalette.primary
        maximumLineCount: 1
        textFormat: Text.PlainText
    }
}
