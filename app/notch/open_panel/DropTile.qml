import QtQuick
import Nimbril

// One target of the drop page: a tool's action, "Open in", the shelf or sending to a device, as a
// tile 74 points high (104 with a caption), its symbol over its title and caption. While a drag
// is over it, it turns black on the primary colour without its border and grows to 1.03 (not
// under Reduce Motion). Drops go to the presenter, which says whether they were taken.
Item {
    id: root

    required property var target
    required property QtObject presenter

    readonly property bool targeted: presenter.targetedID === target.id
    readonly property bool hasCaption: target.caption !== ""
    readonly property motionCurve curve: ViewEnvironment.motion.hover

    objectName: "dropTile"
    implicitHeight: hasCaption ? 104 : 74
    Accessible.role: Accessible.Button
    Accessible.name: target.title

    Rectangle {
        id: face
        objectName: "dropTileFace"
        anchors.fill: parent
        radius: 12
        color: root.targeted ? NotchPalette.primary : NotchPalette.fill
        border.width: root.targeted ? 0 : 1
        border.color: NotchPalette.hairline
        scale: root.targeted && !ViewEnvironment.reduceMotion ? 1.03 : 1
        Behavior on scale { NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }

        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 4
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: root.target.icon
                size: 18
                color: root.targeted ? "black" : NotchPalette.primary
            }
            Text {
                objectName: "dropTileTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.target.title
                font: Typography.label
                color: root.targeted ? "black" : NotchPalette.primary
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                objectName: "dropTileCaption"
                visible: root.hasCaption
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.target.caption
                font: Typography.caption
                color: root.targeted ? "black" : NotchPalette.secondary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }

    DropTargetArea {
        anchors.fill: parent
        targetID: root.target.id
        presenter: root.presenter
    }
}
