import QtQuick
import Nimbril

// One piece of the editor's panel preview: the card drawn by the panel's own views in its size
// (a hero when it is the panel's only line), or a placeholder saying what happens after Done. The
// drawing never takes the pointer: the editable item around it does.
Item {
    id: root

    required property var piece
    property bool isHero: false

    readonly property bool isTile: piece.size === PanelSize.Tile
    readonly property real verticalPadding: isTile ? 4 : 6

    implicitHeight: body.implicitHeight + 2 * verticalPadding

    ViewEnvironment.iconTint: piece.tint !== "" ? IconTint.color(piece.tint) : undefined
    ViewEnvironment.rowQuietsPrimary: true
    ViewEnvironment.isStaticRender: true

    Loader {
        id: body
        objectName: "editorPieceBody"
        x: 8
        y: root.verticalPadding
        width: root.width - 16
        enabled: false
        sourceComponent: !root.piece.hasVesk ? placeholder
                       : root.isTile ? tile
                       : root.piece.size === PanelSize.Row || root.isHero ? expanded
                       : card
    }

    // Over the drawing, hover ends here: the disabled loader stops clicks but not the hover
    // handlers of the card's rows, which would light up under the pointer. Presses pass on to the
    // editable item around it.
    MouseArea {
        objectName: "editorPieceHoverStop"
        anchors.fill: body
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    Component {
        id: tile
        VeskTile { vesk: root.piece.vesk }
    }
    Component {
        id: expanded
        ExpandedVesk {
            vesk: root.piece.vesk
            style: root.isHero ? 1 : 0
        }
    }
    Component {
        id: card
        VeskCard { vesk: root.piece.vesk }
    }
    Component {
        id: placeholder
        Item {
            objectName: "editorPlaceholder"
            implicitHeight: Math.max(root.piece.minimumHeight, lines.implicitHeight)
            SymbolImage {
                id: symbol
                width: 24
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.piece.symbol
                size: 14
                color: NotchPalette.secondary
            }
            Column {
                id: lines
                anchors.verticalCenter: parent.verticalCenter
                x: 32
                width: parent.width - 32
                spacing: 1
                Text {
                    width: parent.width
                    text: root.piece.title
                    textFormat: Text.PlainText
                    font: Typography.title
                    color: NotchPalette.primary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "placeholderCaption"
                    width: parent.width
                    text: root.piece.caption
                    textFormat: Text.PlainText
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
