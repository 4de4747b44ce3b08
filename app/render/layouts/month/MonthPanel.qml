import QtQuick
import Nimbril

// The month panel of the opened card (roomy) and of the month card: the header and grid on
// the leading side; beside them the notice, the selected day's agenda, or for a dates-only
// card the following month. Steps and day picks go to the producer and change nothing here.
Row {
    id: root

    required property vesk vesk
    property bool roomy: false

    readonly property size cellSize: roomy ? Qt.size(28, 24) : Qt.size(24, 20)
    readonly property int limit: roomy ? -1 : 4
    readonly property int trailingKind: MonthViews.trailing(vesk)
    readonly property QtObject interactions: ViewEnvironment.interactions

    function send(id) {
        if (interactions)
            interactions.perform(vesk, MonthViews.action(id));
    }

    spacing: 12

    MonthColumn {
        id: lead
        vesk: root.vesk
        cellSize: root.cellSize
        onStep: id => root.send(id)
        onPicked: key => root.send("day:" + key)
    }

    Loader {
        objectName: "monthTrailing"
        width: Math.max(0, root.width - lead.width - root.spacing)
        sourceComponent: root.trailingKind === MonthViews.Notice ? notice
                         : root.trailingKind === MonthViews.Agenda ? agenda : following
    }

    Component {
        id: notice
        MonthNoticeView {
            vesk: root.vesk
        }
    }
    Component {
        id: agenda
        DayAgenda {
            vesk: root.vesk
            limit: root.limit
        }
    }
    Component {
        id: following
        MonthColumn {
            visible: MonthViews.hasFollowing(root.vesk)
            vesk: root.vesk
            next: true
            cellSize: root.cellSize
            onPicked: key => root.send("day:" + key)
        }
    }
}
