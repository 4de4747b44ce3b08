import QtQuick
import Nimbril

// ToolStepper: a number field's small whole-number range: its own label, then a pill of
// minus, the value and plus. A button is live while its target (value ∓ step) lies within
// min…max; the value is never clamped or rounded to the step. `edited` gives the new value.
Row {
    id: root

    property string label
    property real value
    property real min: 0
    property real max: 10
    property real step: 1
    property string unit

    signal edited(real newValue)

    readonly property stepperButton minus: ToolControls.stepperButton(value, min, max, step, -1)
    readonly property stepperButton plus: ToolControls.stepperButton(value, min, max, step, 1)

    readonly property string valueText: ToolControls.stepperText(value, unit)
    // A new value's digits cross-fade in over the number motion (the reduced one when motion is
    // reduced; none in a static render).
    readonly property motionCurve fade: ViewEnvironment.motion.number
    property string previousText

    onValueTextChanged: {
        if (fade.duration > 0 && previousText !== "" && previousText !== valueText) {
            leaving.text = previousText;
            crossFade.restart();
        }
        previousText = valueText;
    }
    Component.onCompleted: previousText = valueText

    ParallelAnimation {
        id: crossFade
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.fade.duration; easing: root.fade.easing }
        NumberAnimation { target: current; property: "opacity"; from: 0; to: 1; duration: root.fade.duration; easing: root.fade.easing }
    }

    objectName: "toolStepper"
    spacing: 6

    Text {
        objectName: "stepperLabel"
        visible: root.label.length > 0
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: Typography.body
        color: NotchPalette.primary
        textFormat: Text.PlainText
    }
    Rectangle {
        objectName: "stepperPill"
        anchors.verticalCenter: parent.verticalCenter
        width: pill.implicitWidth
        height: pill.implicitHeight
        radius: height / 2
        color: NotchPalette.fill
        Row {
            id: pill
            StepButton {
                objectName: "stepperMinus"
                symbol: "minus"
                spokenName: qsTr("Fewer")
                button: root.minus
                onStepped: root.edited(root.minus.target)
            }
            Item {
                id: shown
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(26, current.implicitWidth)
                height: current.implicitHeight
                Text {
                    id: leaving
                    objectName: "stepperValueLeaving"
                    anchors.centerIn: parent
                    opacity: 0
                    font: Typography.label
                    color: NotchPalette.primary
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    id: current
                    objectName: "stepperValue"
                    anchors.centerIn: parent
                    text: root.valueText
                    font: Typography.label
                    color: NotchPalette.primary
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
            StepButton {
                objectName: "stepperPlus"
                symbol: "plus"
                spokenName: qsTr("More")
                button: root.plus
                onStepped: root.edited(root.plus.target)
            }
        }
    }

    component StepButton: MouseArea {
        property string symbol
        property string spokenName
        property stepperButton button
        signal stepped

        width: 22
        height: 20
        enabled: button.enabled
        Accessible.role: Accessible.Button
        Accessible.name: spokenName
        onClicked: stepped()
        activeFocusOnTab: enabled
        Keys.onSpacePressed: stepped()
        Keys.onReturnPressed: stepped()
        Keys.onEnterPressed: stepped()
        FocusRing { radius: 6 }
        SymbolImage {
            anchors.centerIn: parent
            symbol: parent.symbol
            size: 9
            color: parent.button.enabled ? NotchPalette.primary : NotchPalette.tertiary
        }
    }
}
