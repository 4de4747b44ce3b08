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

    readonly property var minus: ToolControls.stepperButton(value, min, max, step, -1)
    readonly property var plus: ToolControls.stepperButton(value, min, max, step, 1)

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
            Text {
                objectName: "stepperValue"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(26, implicitWidth)
                horizontalAlignment: Text.AlignHCenter
                text: ToolControls.stepperText(root.value, root.unit)
                font: Typography.label
                color: NotchPalette.primary
                maximumLineCount: 1
                textFormat: Text.PlainText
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
        property var button
        signal stepped

        width: 22
        height: 20
        enabled: button.enabled
        Accessible.role: Accessible.Button
        Accessible.name: spokenName
        onClicked: stepped()
        SymbolImage {
            anchors.centerIn: parent
            symbol: parent.symbol
            size: 9
            color: parent.button.enabled ? NotchPalette.primary : NotchPalette.tertiary
        }
    }
}
