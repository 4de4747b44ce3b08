import QtQuick
import Nimbril

// A clipboard history's value in a tile: the newest clip's picture and up to two lines of it.
Row {
    id: root

    required property vesk vesk
    readonly property var first: Clips.look(vesk, "").first

    objectName: "clipsTileValue"
    visible: first !== undefined
    spacing: 6

    Loader {
        active: root.first !== undefined
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: ClipGlyph {
            clip: root.first
            side: 24
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - 30)
        text: root.first !== undefined ? root.first.preview : ""
        font: Typography.label
        color: NotchPalette.primary
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
