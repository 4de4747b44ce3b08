import QtQuick
import Nimbril

// A text button of the detail footer, with an optional symbol after its title.
MouseArea {
    id: root

    property string title
    property string icon: ""

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: title

    Row {
        id: row
        spacing: 4
        Text {
            objectName: "footerTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Typography.caption
            color: NotchPalette.secondary
            textFormat: Text.PlainText
        }
        SymbolImage {
            visible: root.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.icon
            size: 9
            color: NotchPalette.secondary
        }
    }
}
