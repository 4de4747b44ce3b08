import QtQuick
import Nimbril

// Buttons standing at the trailing end of a line: as wide as the buttons that fit in
// `maximumWidth`, so the line's text keeps the rest.
Item {
    id: root

    required property vesk vesk
    required property var actions
    property bool shortcuts: false
    property real maximumWidth: 220

    implicitWidth: bar.implicitWidth
    implicitHeight: bar.implicitHeight
    width: implicitWidth
    height: implicitHeight

    ActionBar {
        id: bar
        objectName: "trailingActionBar"
        width: root.maximumWidth
        vesk: root.vesk
        actions: root.actions
        shortcuts: root.shortcuts
    }
}
