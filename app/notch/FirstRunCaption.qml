import QtQuick
import Nimbril

// The caption under the closed notch: the invitation while the egg sleeps, and at the last beat
// the way to finish. Hangs from the window's top edge.
Item {
    id: root

    // The playing onboarding's view object (beat, advance()); null draws nothing.
    property QtObject firstRun: null
    readonly property string beat: firstRun ? firstRun.beat : ""
    // While another window lies under the caption (its light title bar or page would leave the
    // white text unreadable), or without a compositor where the picture of the desktop behind it
    // no longer shows what is there, the invitation stands on a card of its own, as a hint does.
    property bool onItsOwn: false
    // What the caption draws opaque where it shows, whatever lies below it.
    readonly property list<Item> opaqueParts: [invitationCard, coach.card]

    Rectangle {
        id: invitationCard
        objectName: "invitationCard"
        visible: root.onItsOwn && invitation.visible
        anchors.centerIn: invitation
        width: invitation.width + 24
        height: invitation.height + 14
        radius: 14
        color: NotchPalette.stage
        border.color: NotchPalette.hairline
        border.width: 1
    }

    // The invitation's black shadow, 60 % and 8 points soft, under each of its lines: it keeps the
    // white text apart from a light desktop.
    Item {
        objectName: "invitationShadow"
        visible: invitation.visible
        anchors.fill: invitation
        Repeater {
            model: [headline, prompt]
            SoftShadow {
                required property Item modelData
                x: modelData.x - reach
                y: modelData.y - reach
                width: modelData.width + 2 * reach
                height: modelData.height + 2 * reach
                text: modelData.text
                font: modelData.font
                blurRadius: 8
                color: Qt.rgba(0, 0, 0, 0.6)
            }
        }
    }

    Column {
        id: invitation
        objectName: "firstRunInvitation"
        visible: root.beat === "waking"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        spacing: 3
        Accessible.role: Accessible.StaticText
        Accessible.name: "Something\u2019s stirring in your notch. Move your pointer up to it"
        Text {
            id: headline
            objectName: "invitationHeadline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Something\u2019s stirring in your notch"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        Text {
            id: prompt
            objectName: "invitationPrompt"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Move your pointer up to it"
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.65)
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }

    // The last beat: the notch is the person's now; the coach shows how to open it and ends it.
    TryCoach {
        id: coach
        visible: root.beat === "tryIt"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        firstRun: visible ? root.firstRun : null
    }
}
