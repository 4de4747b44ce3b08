import QtQuick
import Nimbril

// One target of the drop page: a tool's action, "Open in", the shelf or sending to a device, as a
// tile 74 points high (104 with a caption), its symbol over its title and caption. While a drag
// is over it, it turns black on the primary colour, its border fades and it grows to 1.03 (not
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
        radius: 14
        color: root.targeted ? NotchPalette.primary : NotchPalette.fill
        scale: root.targeted && !ViewEnvironment.reduceMotion ? 1.03 : 1
        Behavior on scale { NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }

        // The hairline fades out as the tile lights up.
        Rectangle {
            objectName: "dropTileBorder"
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 1
            border.color: NotchPalette.hairline
            opacity: root.targeted ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        }

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 7
            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                height: 22
                symbol: root.target.icon
                size: 19
                color: root.targeted ? "black" : NotchPalette.primary
            }
            Text {
                objectName: "dropTileTitle"
                x: 8
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                text: root.target.title
                font: Typography.title
                // A long title shrinks to 85 % before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Typography.title.pixelSize * 0.85)
                color: root.targeted ? "black" : NotchPalette.primary
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                objectName: "dropTileCaption"
                visible: root.hasCaption
                x: 12
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                text: root.target.caption
                font: Typography.caption
                color: root.targeted ? Qt.rgba(0, 0, 0, 0.55) : NotchPalette.tertiary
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
