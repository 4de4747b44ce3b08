import QtQuick
import Nimbril

// The ring around a control the keyboard has reached with Tab: the outline the panel draws
// around the keyboard's card, on the control's own corners.
Rectangle {
    objectName: "focusRing"
    property real inset: -2
    anchors.fill: parent
    anchors.margins: inset
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(NotchPalette.primary.r, NotchPalette.primary.g, NotchPalette.primary.b,
                          NotchPalette.primary.a * 0.45)
    visible: parent.activeFocus
    Accessible.ignored: true
}
