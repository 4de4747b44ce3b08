import QtQuick
import Nimbril

// A meter card opened: a header with its name, subtitle and state mark, one line per meter,
// the age of a dimmed card, its facts and its buttons.
Column {
    id: root

    required property vesk vesk

    readonly property var lines: MeterViews.lines(vesk)
    readonly property meterGlance glance: MeterViews.glance(vesk)
    readonly property var actions: MeterViews.actions(vesk)
    readonly property var subtitle: MeterViews.heroSubtitle(vesk)

    spacing: 8

    Item {
        objectName: "meterHeroHeader"
        width: root.width
        implicitHeight: header.implicitHeight
        height: implicitHeight

        Row {
            id: header
            spacing: 4
            width: Math.min(implicitWidth, parent.width - mark.width - 4)
            clip: true

            VeskIcon {
                visible: ViewEnvironment.heroNamesItself
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                size: 11
            }
            Text {
                visible: ViewEnvironment.heroNamesItself
                anchors.verticalCenter: parent.verticalCenter
                text: root.vesk.title
                textFormat: Text.PlainText
                font: Typography.label
                color: NotchPalette.secondary
                maximumLineCount: 1
            }
            Text {
                objectName: "meterHeroSubtitle"
                visible: root.subtitle !== undefined
                anchors.verticalCenter: parent.verticalCenter
                text: visible ? root.subtitle : ""
                textFormat: Text.PlainText
                font: Typography.caption
                color: MeterViews.isLoud(root.vesk) ? NotchPalette.secondary : NotchPalette.tertiary
                maximumLineCount: 1
            }
        }
        StateMark {
            id: mark
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            veskState: root.vesk.state
            size: 13
        }
    }

    Column {
        width: root.width
        spacing: 8
        Repeater {
            model: root.lines
            MeterLine {
                required property var modelData
                width: root.width
                line: modelData
                dimmed: root.glance.dimmed
            }
        }
    }

    RelativeTimeText {
        visible: root.glance.dimmed
        date: root.vesk.receivedAt
        prefix: "Updated "
        font: Typography.caption
        color: NotchPalette.tertiary
    }

    FactsGrid {
        visible: !ViewEnvironment.heroFactsBelow && count > 0
        width: root.width
        facts: root.vesk.facts
        columns: 2
    }

    ActionBar {
        visible: root.actions.length > 0
        width: root.width
        vesk: root.vesk
        actions: root.actions
        shortcuts: true
    }
}
