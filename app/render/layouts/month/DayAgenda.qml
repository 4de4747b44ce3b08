import QtQuick
import Nimbril

// The selected day: its title, its events (at most `limit`, a negative limit for all) and a
// link to the rest. Opening an event sends its "event:" action; the link sends "calendar" for
// the calendar's own cards and opens the card's page for any other.
Column {
    id: root

    required property vesk vesk
    property int limit: -1

    readonly property var events: MonthViews.events(vesk, limit)
    readonly property int more: MonthViews.moreCount(vesk, limit)
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property QtObject model: ViewEnvironment.notchModel

    spacing: 4

    Text {
        objectName: "dayTitle"
        width: root.width
        height: 18
        verticalAlignment: Text.AlignVCenter
        text: MonthViews.dayTitle(root.vesk)
        textFormat: Text.PlainText
        font: Typography.label
        color: NotchPalette.secondary
        elide: Text.ElideRight
    }
    Text {
        visible: root.events.length === 0
        text: "Nothing on"
        font: Typography.body
        color: NotchPalette.tertiary
    }
    Repeater {
        model: root.events
        EventLine {
            required property var modelData
            objectName: "eventLine"
            width: root.width
            event: modelData
            onOpen: if (root.interactions)
                root.interactions.perform(root.vesk, modelData.action)
            onJoin: MonthViews.join(modelData.join)
        }
    }
    MoreLink {
        objectName: "moreLink"
        visible: root.more > 0
        text: MonthViews.moreText(root.vesk, root.more)
        onActivated: {
            if (MonthViews.isCalendarCard(root.vesk)) {
                if (root.interactions)
                    root.interactions.perform(root.vesk, MonthViews.calendarAction());
            } else if (root.model) {
                root.model.openVesk(root.vesk.id, "");
            }
        }
    }
}
