import QtQuick
import Nimbril

// Minus, the number, plus, on one capsule: steps of 1 up to 10, 5 up to 60 and 15 beyond, never
// below the option's minimum. Each press writes at once.
Item {
    id: root

    required property OptionRowObject row

    implicitWidth: minus.width + value.width + plus.width
    implicitHeight: 22
    Accessible.role: Accessible.SpinBox
    Accessible.description: row.numberText

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: NotchPalette.fill
    }

    StepButton {
        id: minus
        objectName: "stepperMinus"
        symbol: "minus"
        enabled: root.row.minusEnabled
        Accessible.name: qsTr("Less")
        onClicked: root.row.setNumber(root.row.minusTarget)
    }
    Text {
        id: value
        objectName: "stepperValue"
        x: minus.width
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(28, implicitWidth)
        horizontalAlignment: Text.AlignHCenter
        text: root.row.numberText
        font: Typography.label
        color: NotchPalette.primary
    }
    StepButton {
        id: plus
        objectName: "stepperPlus"
        x: minus.width + value.width
        symbol: "plus"
        Accessible.name: qsTr("More")
        onClicked: root.row.setNumber(root.row.plusTarget)
    }

    component StepButton: MouseArea {
        property string symbol
        width: 24
        height: 22
        Accessible.role: Accessible.Button
        SymbolImage {
            anchors.centerIn: parent
            symbol: parent.symbol
            size: 9
            color: parent.enabled ? NotchPalette.primary : NotchPalette.tertiary
        }
    }
}
