import QtQuick
import Nimbril

// A compact target under the action grid: the shelf (38 points, a dashed 4/3 outline, its
// title and "· drag it out later") or "Open in" a tool (a 34-point capsule). Targeted, it turns
// black on the primary colour.
Item {
    id: root

    required property var target
    required property QtObject presenter

    readonly property bool isShelf: target.kind === "shelf"
    readonly property bool targeted: presenter.targetedID === target.id
    readonly property motionCurve curve: ViewEnvironment.motion.hover

    objectName: isShelf ? "dropShelfTarget" : "dropOpenTarget"
    implicitHeight: isShelf ? 38 : 34
    implicitWidth: row.implicitWidth + 28
    Accessible.role: Accessible.Button
    Accessible.name: target.title

    Rectangle {
        anchors.fill: parent
        radius: root.isShelf ? 10 : height / 2
        color: root.targeted ? NotchPalette.primary : root.isShelf ? "transparent" : NotchPalette.fill
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }
    DashedOutline {
        anchors.fill: parent
        visible: root.isShelf && !root.targeted
        radius: 10
        lineWidth: 1
        dash: 4
        gap: 3
        color: NotchPalette.tertiary
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.target.icon
            size: 13
            color: root.targeted ? "black" : NotchPalette.primary
        }
        Text {
            objectName: "dropCompactTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.target.title
            font: Typography.label
            color: root.targeted ? "black" : NotchPalette.primary
            textFormat: Text.PlainText
        }
        Text {
            objectName: "dropCompactCaption"
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: root.target.caption
            font: Typography.caption
            color: root.targeted ? "black" : NotchPalette.secondary
            textFormat: Text.PlainText
        }
    }

    DropTargetArea {
        anchors.fill: parent
        targetID: root.target.id
        presenter: root.presenter
    }
}
