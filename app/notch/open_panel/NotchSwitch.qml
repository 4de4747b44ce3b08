import QtQuick
import Nimbril

// NotchSwitch: the notch's toggle: an optional label, then a 26 × 15 pill track, white when on
// and faint when off, with an 11-point knob (black at the trailing end when on, grey at the
// leading end when off), 6 points after the label. The label and the track take clicks, and
// nothing beside them however wide the switch is laid out; `toggled` gives the new state. The
// knob moves with the hover motion, or the reduced one.
Item {
    id: root

    property bool checked: false
    property string label

    signal toggled(bool on)

    objectName: "notchSwitch"
    implicitWidth: (label.length > 0 ? title.implicitWidth + 6 : 0) + 26
    implicitHeight: Math.max(15, label.length > 0 ? title.implicitHeight : 0)
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checked: checked
    Accessible.description: checked ? qsTr("On") : qsTr("Off")
    Accessible.onToggleAction: root.toggled(!checked)
    Accessible.onPressAction: root.toggled(!checked)
    // Reached with Tab; Space and Return flip it.
    activeFocusOnTab: true
    Keys.onSpacePressed: root.toggled(!checked)
    Keys.onReturnPressed: root.toggled(!checked)
    Keys.onEnterPressed: root.toggled(!checked)

    MouseArea {
        objectName: "switchHitArea"
        width: root.implicitWidth
        height: root.height
        onClicked: root.toggled(!root.checked)
    }

    Text {
        id: title
        objectName: "switchLabel"
        visible: root.label.length > 0
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: Typography.body
        color: NotchPalette.primary
        textFormat: Text.PlainText
    }
    Rectangle {
        id: track
        objectName: "switchTrack"
        x: root.label.length > 0 ? title.implicitWidth + 6 : 0
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 15
        radius: height / 2
        color: root.checked ? NotchPalette.primary : NotchPalette.fillStrong
        FocusRing { visible: root.activeFocus }

        // Inside the track, so only a toggle moves it: the row laying out moves the track alone.
        Rectangle {
            objectName: "switchKnob"
            x: root.checked ? track.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 11
            height: 11
            radius: width / 2
            color: root.checked ? "black" : NotchPalette.secondary
            Behavior on x {
                NumberAnimation {
                    duration: ViewEnvironment.motion.isReduced ? ViewEnvironment.motion.reduced.duration : ViewEnvironment.motion.hover.duration
                    easing: ViewEnvironment.motion.isReduced ? ViewEnvironment.motion.reduced.easing : ViewEnvironment.motion.hover.easing
                }
            }
        }
    }
}
