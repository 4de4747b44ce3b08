import QtQuick
import Nimbril

// A session's subtitle where it is read: with its code spans drawn as inline code when it has
// any, else as plain text, at most `maxLines` lines.
Item {
    id: root

    property string text
    property font font
    property real fontSize: font.pixelSize
    property color color: NotchPalette.primary
    property int maxLines: 1
    readonly property bool hasCode: SessionViews.hasCode(text)

    implicitWidth: hasCode ? code.implicitWidth : plain.implicitWidth
    implicitHeight: hasCode ? code.implicitHeight : plain.implicitHeight

    InlineCodeText {
        id: code
        objectName: "sessionCodeText"
        visible: root.hasCode
        width: root.width
        text: root.text
        font: root.font
        fontSize: root.fontSize
        color: root.color
        maxLines: root.maxLines
    }

    Text {
        id: plain
        visible: !root.hasCode
        width: root.width
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        wrapMode: Text.Wrap
        maximumLineCount: root.maxLines
        elide: Text.ElideRight
    }
}
