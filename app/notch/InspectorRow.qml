import QtQuick
import Nimbril

// One setting of the editor's inspector: its title in a 44-pt column, then its control.
Row {
    id: row

    required property string title
    default property alias control: holder.data

    spacing: 8

    Text {
        width: 44
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        font: Typography.caption
        color: NotchPalette.secondary
    }
    Item {
        id: holder
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
        implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        width: implicitWidth
        height: implicitHeight
    }
}
