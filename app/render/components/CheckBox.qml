import QtQuick
import Nimbril

// The round tick box of a checklist item: an empty ring while open, a filled disc with a check
// mark once ticked. The caller owns `isOn`; pressing only reports through `pressed`.
Item {
    id: root

    property bool isOn: false
    property real size: 14
    property string label

    signal pressed

    readonly property bool isHovering: hit.containsMouse
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover
    readonly property motionCurve toggleCurve: ViewEnvironment.motion.number

    // A five-point margin on every side is part of the hit area.
    implicitWidth: size + 10
    implicitHeight: size + 10

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isOn
    // Spoken as what pressing would do.
    readonly property string spokenName: (isOn ? qsTr("Untick ") : qsTr("Tick off ")) + label
    readonly property string spokenValue: isOn ? qsTr("Ticked") : qsTr("Not ticked")

    Accessible.name: spokenName
    Accessible.description: spokenValue
    Accessible.onPressAction: root.pressed()

    Rectangle {
        objectName: "checkRing"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: root.size / 2
        color: "transparent"
        border.width: 1.25
        border.color: root.isHovering ? NotchPalette.primary : NotchPalette.secondary
        opacity: root.isOn ? 0 : 1
        Behavior on border.color { ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }
        Behavior on opacity { NumberAnimation { duration: root.toggleCurve.duration; easing: root.toggleCurve.easing } }
    }

    Rectangle {
        objectName: "checkDisc"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: root.size / 2
        color: NotchPalette.primary
        opacity: root.isOn ? 1 : 0
        scale: root.isOn || ViewEnvironment.reduceMotion ? 1 : 0.4
        Behavior on opacity { NumberAnimation { duration: root.toggleCurve.duration; easing: root.toggleCurve.easing } }
        Behavior on scale { NumberAnimation { duration: root.toggleCurve.duration; easing: root.toggleCurve.easing } }

        SymbolImage {
            objectName: "checkMark"
            anchors.centerIn: parent
            symbol: "checkmark"
            size: root.size * 0.5
            color: "black"
        }
    }

    MouseArea {
        id: hit
        objectName: "checkHit"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.pressed()
    }
}
