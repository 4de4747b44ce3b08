import QtQuick
import Nimbril

// A session card as a panel row (style 0) or as the detail page's hero (style 1). Spoken as
// one label: agent, title, subtitle, time and state.
Item {
    id: root

    required property vesk vesk
    property int style: 0

    implicitWidth: shown.item ? shown.item.implicitWidth : 0
    implicitHeight: shown.item ? shown.item.implicitHeight : 0

    Accessible.role: Accessible.StaticText
    Accessible.name: SessionViews.spokenLabel(vesk, clock.now)
    // A copy that is not shown (the card's other place while it moves) is not read.
    Accessible.ignored: !visible

    PeriodicTimeline {
        id: clock
        interval: 1
        live: false
    }

    Loader {
        id: shown
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }

    Component {
        id: row
        SessionRow { vesk: root.vesk }
    }

    Component {
        id: hero
        SessionHero { vesk: root.vesk }
    }
}
