import QtQuick
import Nimbril

// ToolSpecimen: two sample lines in the foreground colour over the background colour laid on
// white; an unreadable foreground writes invisibly, an unreadable background leaves white.
Rectangle {
    id: root

    required property var block

    objectName: "toolSpecimen"
    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: "white"
    clip: true
    Accessible.name: "Preview of " + block.foregroundText + " text on " + block.backgroundText

    Rectangle {
        objectName: "specimenGround"
        anchors.fill: parent
        radius: 8
        color: root.block.background
    }
    // Over both grounds, so the edge is the background lightened, not the white beneath.
    Rectangle {
        objectName: "specimenOutline"
        z: 1
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, 0.12)
        border.width: 1
    }
    Column {
        id: column
        x: 16
        y: 12
        width: root.width - 32
        spacing: 4
        Text {
            text: qsTr("Large text")
            font: Typography.specimenLarge
            color: root.block.foreground
        }
        Text {
            width: parent.width
            text: qsTr("Normal text, like this sentence, needs the most contrast.")
            font: Typography.body
            color: root.block.foreground
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: Typography.body.pointSize * 0.8
            minimumPixelSize: Typography.body.pixelSize * 0.8
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
