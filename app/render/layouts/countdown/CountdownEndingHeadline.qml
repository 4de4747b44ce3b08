import QtQuick
import Nimbril

// The hero of a countdown to an end: the time left in large digits ("2m", "45s", then
// "Ended"), and under it the subtitle, or when a dimmed card was updated.
Column {
    id: root

    required property vesk vesk
    required property countdownLook look
    property Component header

    objectName: "countdownEndingHeadline"
    spacing: 4

    Loader {
        active: root.header !== null
        visible: active
        sourceComponent: root.header
    }

    Row {
        spacing: 6
        CountdownRemainingText {
            anchors.verticalCenter: parent.verticalCenter
            target: root.look.target
            compact: true
            freezesAtTarget: true
            ending: true
            font: Typography.heroValue
            color: root.look.dimmed ? NotchPalette.secondary : NotchPalette.primary
        }
        StateMark {
            visible: VeskState.markSymbol(root.vesk.state) !== ""
            anchors.verticalCenter: parent.verticalCenter
            veskState: root.vesk.state
            size: 16
        }
    }

    Loader {
        active: root.look.dimmed
        visible: active
        sourceComponent: RelativeTimeText {
            date: root.vesk.receivedAt
            prefix: qsTr("Updated ")
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }
    Text {
        visible: !root.look.dimmed && root.look.subtitle !== ""
        width: Math.min(implicitWidth, root.width)
        text: root.look.subtitle
        font: Typography.caption
        color: NotchPalette.secondary
        maximumLineCount: 1
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
