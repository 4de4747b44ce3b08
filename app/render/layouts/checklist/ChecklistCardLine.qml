import QtQuick
import Nimbril

// One line of a checklist card: a tick box and the title (struck through once done), with
// the subtitle when there is one; a click anywhere on the line ticks or unticks it.
Item {
    id: root

    // An item as ChecklistViews gives it.
    required property var item

    signal toggle

    readonly property bool isHovering: hit.containsMouse
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover
    readonly property motionCurve stateCurve: ViewEnvironment.motion.stateChange

    objectName: "checklistCardLine"
    implicitWidth: 6 + 24 + 8 + title.implicitWidth + 6
    implicitHeight: 26

    Accessible.role: Accessible.Button
    Accessible.name: ChecklistViews.spokenLine(item)
    Accessible.onPressAction: root.toggle()

    Rectangle {
        objectName: "lineBackground"
        anchors.fill: parent
        radius: 7
        color: root.isHovering ? NotchPalette.fill : "transparent"
        Behavior on color { ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }
    }

    MouseArea {
        id: hit
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.toggle()
    }

    Item {
        x: 6
        width: 24
        height: parent.height
        CheckBox {
            objectName: "lineTickBox"
            anchors.centerIn: parent
            size: 13
            isOn: root.item.done
            label: root.item.title
            onPressed: root.toggle()
        }
    }

    ChecklistTitleText {
        id: title
        objectName: "lineTitle"
        x: 6 + 24 + 8
        width: Math.min(implicitWidth, root.width - x - 6)
        anchors.verticalCenter: parent.verticalCenter
        text: root.item.title
        struck: root.item.done
        color: root.item.done ? NotchPalette.tertiary : NotchPalette.primary
        Behavior on color { ColorAnimation { duration: root.stateCurve.duration; easing: root.stateCurve.easing } }
    }

    Text {
        objectName: "lineSubtitle"
        visible: root.item.hasSubtitle
        x: title.x + title.width + 8
        width: Math.max(0, root.width - x - 6)
        anchors.verticalCenter: parent.verticalCenter
        text: root.item.subtitle
        font: Typography.caption
        color: NotchPalette.tertiary
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
