import QtQuick
import Nimbril

// A drawn keyboard key: its label on a rounded cap over a hard shadow, at least 26 pt square.
// Lit, the cap turns white and the label black.
Item {
    id: root

    property string label
    property bool lit: false
    readonly property motionCurve curve: ViewEnvironment.motion.row

    implicitWidth: Math.max(26, text.implicitWidth + 6)
    implicitHeight: Math.max(26, text.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        objectName: "keycapShadow"
        y: 1.5
        width: parent.width
        height: parent.height
        radius: 6
        color: Qt.rgba(0, 0, 0, 0.5)
    }
    Rectangle {
        objectName: "keycapFace"
        anchors.fill: parent
        radius: 6
        color: root.lit ? "white" : Qt.rgba(1, 1, 1, 0.16)
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        color: root.lit ? "black" : NotchPalette.primary
        font.pixelSize: 13
        font.weight: Font.DemiBold
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }
}
