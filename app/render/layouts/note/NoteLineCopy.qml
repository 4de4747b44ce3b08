import QtQuick
import Nimbril

// The small button beside a hovered note line that copies it; a checkmark while just copied.
Rectangle {
    id: root

    property bool isCopied: false
    // The pointer rests on the button; the page keeps the line's button while it does.
    readonly property alias hovered: hover.hovered
    signal activated

    objectName: "noteLineCopy"
    width: 18
    height: 18
    radius: 5
    color: NotchPalette.fillStrong

    Accessible.role: Accessible.Button
    Accessible.name: isCopied ? qsTr("Copied") : qsTr("Copy this line")

    SymbolImage {
        anchors.centerIn: parent
        symbol: root.isCopied ? "checkmark" : "doc.on.doc"
        size: 9
        color: hover.hovered || root.isCopied ? NotchPalette.primary : NotchPalette.secondary
    }

    // Handlers, not a hover-taking mouse area: the editor below keeps following the pointer, so
    // the line stays hovered while the pointer rests on its button.
    HoverHandler {
        id: hover
    }

    TapHandler {
        onTapped: root.activated()
    }

    NotchTip {
        shown: hover.hovered
        text: qsTr("Copy this line")
    }
}
