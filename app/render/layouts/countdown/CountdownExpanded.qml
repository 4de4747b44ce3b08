import QtQuick
import Nimbril

// A countdown as a panel row (style 0) or as the hero of its detail page (style 1). The whole
// view is read out as one sentence.
Item {
    id: root

    required property vesk vesk
    property int style: 0
    readonly property countdownLook look: Countdowns.look(vesk)

    objectName: "countdownExpanded"
    implicitWidth: body.item ? body.item.implicitWidth : 0
    implicitHeight: body.item ? body.item.implicitHeight : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: look.spoken

    Loader {
        id: body
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }

    Component {
        id: row
        CountdownRow {
            vesk: root.vesk
            look: root.look
        }
    }
    Component {
        id: hero
        CountdownHero {
            vesk: root.vesk
            look: root.look
        }
    }
}
