import QtQuick
import Nimbril

// The small switch of the notch's forms: a click flips it.
MouseArea {
    id: root

    property bool checked: false

    signal toggled(bool on)

    implicitWidth: 26
    implicitHeight: 15
    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked
    onClicked: root.toggled(!checked)

    Rectangle {
        objectName: "switchTrack"
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? Tone.color(Tone.Positive) : NotchPalette.fillStrong
    }
    Rectangle {
        x: root.checked ? root.width - width - 2 : 2
        anchors.verticalCenter: parent.verticalCenter
        width: root.height - 4
        height: width
        radius: width / 2
        color: NotchPalette.primary
    }
}
