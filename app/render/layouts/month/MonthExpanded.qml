import QtQuick
import Nimbril

// The month layout's expanded form: as a panel row (style 0) the title and subtitle with this
// week's strip at the trailing end; opened (style 1) the roomy month panel.
Item {
    id: root

    required property vesk vesk
    property int style: 0

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Loader {
        id: body
        width: root.width
        sourceComponent: root.style === 1 ? hero : row
    }
    Component {
        id: hero
        MonthPanel {
            vesk: root.vesk
            roomy: true
        }
    }
    Component {
        id: row
        RowAnatomy {
            objectName: "monthRow"
            vesk: root.vesk
            iconSize: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: root.vesk.title + (root.vesk.subtitle !== undefined ? ", " + root.vesk.subtitle : "")
            content: RowTitleDetail {
                title: root.vesk.title
                detail: root.vesk.subtitle
                detailColor: NotchPalette.secondary
                detailLineLimit: 1
            }
            trailing: WeekStrip {
                vesk: root.vesk
            }
        }
    }
}
