import QtQuick
import Nimbril

// A month card in the panel: the card frame with the subtitle at the header's end (unless a
// notice speaks), holding the compact month panel.
CardAnatomy {
    id: root

    holds: "surface"
    // The card is one element holding its days and events, named as its row is.
    Accessible.role: Accessible.Grouping
    Accessible.name: root.vesk.title + (root.vesk.subtitle !== undefined ? ", " + root.vesk.subtitle : "")
    trailing: root.vesk.subtitle !== undefined && MonthViews.trailing(root.vesk) !== MonthViews.Notice ? subtitle : null
    content: MonthPanel {
        vesk: root.vesk
        roomy: false
    }

    Component {
        id: subtitle
        Text {
            objectName: "monthCardSubtitle"
            text: root.vesk.subtitle
            textFormat: Text.PlainText
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }
}
