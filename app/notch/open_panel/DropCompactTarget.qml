import QtQuick
import Nimbril

// A compact target under the action grid: the shelf (38 points on the fill, a hairline dashed
// 4/3 outline, its title and "· drag it out later") or a tool of the "Open in" row (a 34-point
// capsule with the tool's icon and title, as wide as the row gives it). Targeted, it turns black
// on the primary colour and the shelf's outline fades.
Item {
    id: root

    required property var target
    required property QtObject presenter

    readonly property bool isShelf: target.kind === DropPagePresenter.ShelfTarget
    readonly property bool targeted: presenter.targetedID === target.id
    readonly property motionCurve curve: ViewEnvironment.motion.hover

    objectName: isShelf ? "dropShelfTarget" : "dropOpenTarget"
    implicitHeight: isShelf ? 38 : 34
    implicitWidth: row.implicitWidth + (isShelf ? 28 : 20)
    Accessible.role: Accessible.Button
    Accessible.name: isShelf ? target.title : "Open in " + target.title

    Rectangle {
        objectName: "dropCompactFace"
        anchors.fill: parent
        radius: root.isShelf ? 14 : height / 2
        color: root.targeted ? NotchPalette.primary : NotchPalette.fill
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }
    DashedOutline {
        objectName: "dropShelfBorder"
        anchors.fill: parent
        visible: root.isShelf
        radius: 14
        lineWidth: 1
        dash: 4
        gap: 3
        color: NotchPalette.hairline
        opacity: root.targeted ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.isShelf ? 6 : 5
        SymbolImage {
            id: symbol
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.target.icon
            size: root.isShelf ? 12 : 11
            color: root.targeted ? "black" : NotchPalette.secondary
        }
        Text {
            objectName: "dropCompactTitle"
            anchors.verticalCenter: parent.verticalCenter
            // A capsule keeps its title on one line inside its 10-point padding: a long title
            // shrinks to 85 % before it is cut.
            width: root.isShelf ? implicitWidth
                                : Math.min(implicitWidth, Math.max(0, root.width - 20 - symbol.width - row.spacing))
            text: root.target.title
            font: Typography.button
            color: root.targeted ? "black" : NotchPalette.secondary
            fontSizeMode: root.isShelf ? Text.FixedSize : Text.HorizontalFit
            minimumPixelSize: Math.round(Typography.button.pixelSize * 0.85)
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        Text {
            objectName: "dropCompactCaption"
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: root.target.caption
            font: Typography.caption
            color: root.targeted ? Qt.rgba(0, 0, 0, 0.55) : NotchPalette.tertiary
            textFormat: Text.PlainText
        }
    }

    DropTargetArea {
        anchors.fill: parent
        targetID: root.target.id
        presenter: root.presenter
    }
}
