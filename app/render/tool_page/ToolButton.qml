import QtQuick
import Nimbril

// ToolButton: the capsule button of tool pages, 24 points high, the title on one line 10 points
// in from each end. A primary button is always filled; another one shows a faint fill only while
// the pointer is over it. The icon never changes the label.
Item {
    id: root

    property string title
    property string icon
    property bool primary: false

    signal pressed

    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover
    readonly property bool hovering: area.containsMouse

    objectName: "toolButton"
    implicitWidth: label.implicitWidth + 20
    implicitHeight: 24
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: root.pressed()
    // Reached with Tab; Space and Return press it.
    activeFocusOnTab: true
    Keys.onSpacePressed: root.pressed()
    Keys.onReturnPressed: root.pressed()
    Keys.onEnterPressed: root.pressed()

    // On the capsule's own edge: the page's scroll clips what reaches past its last line.
    FocusRing { inset: 0 }

    Rectangle {
        objectName: "toolButtonCapsule"
        anchors.fill: parent
        radius: height / 2
        color: root.primary ? NotchPalette.primary : root.hovering ? NotchPalette.fill : "transparent"
        Behavior on color {
            ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing }
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.title
        font: Typography.label
        color: root.primary ? "black" : root.hovering ? NotchPalette.primary : NotchPalette.secondary
        textFormat: Text.PlainText
        maximumLineCount: 1
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.pressed()
    }
}
