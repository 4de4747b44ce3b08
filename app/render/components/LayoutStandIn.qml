import QtQuick
import Nimbril

// Drawn where a layout's own view has not been built yet: a hairline box naming the view, so
// a person and the gallery both see at once what is missing.
Rectangle {
    objectName: "layoutStandIn"

    required property string viewName
    required property vesk vesk
    property int style: 0

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 36
    color: "transparent"
    border.color: NotchPalette.hairline
    border.width: 1
    radius: 6

    Text {
        id: label
        anchors.centerIn: parent
        text: parent.viewName
        color: NotchPalette.tertiary
        font.pixelSize: 11
    }
}
