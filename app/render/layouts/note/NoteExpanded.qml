import QtQuick
import Nimbril

// A note as a panel row (style 0: title over the first line, the buttons while hovered) or as
// the detail page's hero (style 1: the page to write on when the note is editable, else the
// whole text, then every action).
Item {
    id: root

    required property vesk vesk
    property int style: 0
    readonly property noteLook look: NoteViews.look(vesk)
    readonly property bool hovering: ViewEnvironment.rowIsHovering

    implicitWidth: shown.item ? shown.item.implicitWidth : 0
    implicitHeight: shown.item ? shown.item.implicitHeight : 0

    Loader {
        id: shown
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }

    Component {
        id: row
        RowAnatomy {
            objectName: "noteRow"
            vesk: root.vesk
            iconSize: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: root.vesk.title + ", " + root.look.rowDetail
            content: RowTitleDetail {
                title: root.vesk.title
                detail: root.look.rowDetail
                detailColor: root.look.isEmpty ? NotchPalette.tertiary : NotchPalette.secondary
                detailLineLimit: 1
            }
            trailing: root.hovering && root.vesk.buttonCount > 0 ? rowButtons : null
        }
    }

    Component {
        id: rowButtons
        ActionBar {
            implicitWidth: 160
            vesk: root.vesk
            actions: ActionBars.barActions(root.vesk)
            shortcuts: true
        }
    }

    Component {
        id: hero
        Column {
            objectName: "noteHero"
            spacing: 8

            Loader {
                width: parent.width
                sourceComponent: root.look.editable ? page : readOnly
            }

            ActionBar {
                objectName: "noteHeroActions"
                visible: actions.length > 0
                width: parent.width
                vesk: root.vesk
                actions: ActionBars.allActions(root.vesk)
                shortcuts: true
            }
        }
    }

    Component {
        id: page
        NotePage {
            vesk: root.vesk
            onCard: false
        }
    }

    Component {
        id: readOnly
        TextEdit {
            objectName: "noteHeroText"
            text: root.look.heroText
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: !ViewEnvironment.isStaticRender
            selectionColor: Qt.rgba(1, 1, 1, 0.22)
            wrapMode: TextEdit.Wrap
            font.pixelSize: NoteViews.fontSize
            color: root.look.isEmpty ? NotchPalette.tertiary : NotchPalette.primary
        }
    }
}
