import QtQuick
import Nimbril

// The meter layout's expanded form: the panel row (style 0) or the opened card (style 1),
// spoken as one element.
Item {
    id: root

    required property vesk vesk
    property int style: 0

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: MeterViews.spoken(vesk)

    Loader {
        id: body
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }
    Component {
        id: row
        MeterRow {
            vesk: root.vesk
        }
    }
    Component {
        id: hero
        MeterHero {
            vesk: root.vesk
        }
    }
}
