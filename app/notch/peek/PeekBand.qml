import QtQuick
import Nimbril

// The top band of a peek, as tall as the notch: who the card is from on the left of the camera
// housing, its status chip on the right. The two halves share what the housing leaves; without
// a housing they meet in the middle.
Item {
    id: root

    required property peekModel peek
    property real cameraWidth: 0
    readonly property real half: Math.max(0, (width - cameraWidth) / 2)

    Item {
        objectName: "peekSource"
        width: root.half
        height: root.height
        clip: true
        Accessible.role: Accessible.StaticText
        Accessible.name: root.peek.sourceName

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            PeekGlyph {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                icon: root.peek.sourceIcon
                tint: root.peek.sourceTint
                size: 12
            }
            Text {
                objectName: "peekSourceName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, root.half - glyph.width - 7))
                text: root.peek.sourceName
                textFormat: Text.PlainText
                font: Typography.peekSource
                color: NotchPalette.primary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    Item {
        objectName: "peekStatusSide"
        x: root.width - root.half
        width: root.half
        height: root.height
        clip: true
        PeekStatus {
            objectName: "peekStatus"
            visible: root.peek.hasStatus
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            peek: root.peek
        }
    }
}
