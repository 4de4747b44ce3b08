import QtQuick
import Nimbril

// The text column of a countdown's hero: its header, the subtitle, then the target's time of
// day and under it the time left (or when a dimmed card was updated). A closed countdown keeps
// only its title and subtitle, with the state's mark.
Column {
    id: root

    required property vesk vesk
    required property countdownLook look
    property Component header
    readonly property bool hasMark: VeskState.markSymbol(vesk.state) !== ""

    objectName: "countdownColumn"
    spacing: 4

    Loader {
        active: root.header !== null
        visible: active
        sourceComponent: root.header
    }

    Text {
        visible: root.look.closed && root.header === null
        width: Math.min(implicitWidth, root.width)
        text: root.vesk.title
        font: Typography.title
        color: NotchPalette.primary
        maximumLineCount: 1
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    Row {
        visible: root.look.subtitle !== ""
        spacing: 2
        StateMark {
            visible: root.look.closed && root.hasMark
            anchors.verticalCenter: parent.verticalCenter
            veskState: root.vesk.state
            size: 12
        }
        Text {
            objectName: "countdownSubtitle"
            width: Math.min(implicitWidth, root.width)
            text: root.look.subtitle
            font: Typography.caption
            color: root.look.closed ? NotchPalette.secondary : NotchPalette.tertiary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    Row {
        visible: !root.look.closed
        spacing: 2
        CountdownTargetText {
            anchors.verticalCenter: parent.verticalCenter
            target: root.look.target
            foreground: root.look.dimmed ? NotchPalette.secondary : NotchPalette.primary
        }
        StateMark {
            visible: root.hasMark
            anchors.verticalCenter: parent.verticalCenter
            veskState: root.vesk.state
            size: 16
        }
    }

    Loader {
        active: !root.look.closed
        visible: active
        sourceComponent: root.look.dimmed ? updated : remaining
    }

    Component {
        id: updated
        RelativeTimeText {
            date: root.vesk.receivedAt
            prefix: qsTr("Updated ")
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }
    Component {
        id: remaining
        CountdownRemainingText {
            objectName: "countdownFooter"
            target: root.look.target
            ending: root.look.endsAtTarget
            font: Typography.caption
            color: NotchPalette.secondary
        }
    }
}
