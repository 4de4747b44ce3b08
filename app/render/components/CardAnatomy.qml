import QtQuick
import Nimbril

// The frame of a card drawn whole in the panel: a header line with the icon, the title and a
// trailing view, which gives way to the card's action bar while the pointer rests on a card
// that has buttons; under it the body, either a column of lines reaching 6 points past each
// side or one surface within the card's width.
Column {
    id: root

    required property vesk vesk
    // "lines" or "surface".
    property string holds: "lines"
    property Component trailing
    property Component content
    // What takes the trailing view's place while the card is hovered: its buttons, with their
    // numbered key caps.
    property Component actionBar: buttons

    readonly property bool showsActionBar: ViewEnvironment.rowIsHovering && vesk.buttonCount > 0
    readonly property real bleed: holds === "lines" ? 6 : 0

    spacing: 4
    bottomPadding: 8

    RowAnatomy {
        objectName: "cardHeader"
        width: root.width
        vesk: root.vesk
        iconSize: 16
        content: Text {
            objectName: "cardTitle"
            text: root.vesk.title
            textFormat: Text.PlainText
            font: Typography.title
            color: NotchPalette.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        trailing: root.showsActionBar ? root.actionBar : root.trailing
    }

    Item {
        width: root.width
        implicitHeight: body.implicitHeight
        height: body.height

        Loader {
            id: body
            objectName: "cardBody"
            x: -root.bleed
            width: root.width + 2 * root.bleed
            sourceComponent: root.content
        }
    }

    Component {
        id: buttons
        TrailingActionBar {
            objectName: "cardActionBar"
            vesk: root.vesk
            actions: ActionBars.barActions(root.vesk)
            shortcuts: true
        }
    }
}
