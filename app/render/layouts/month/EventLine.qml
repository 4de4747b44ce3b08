import QtQuick
import Nimbril

// One event of the agenda: a bar in the event's colour, its title over its time, and "Join"
// when it has a meeting link. A click anywhere but on "Join" opens the event.
Item {
    id: root

    required property monthEvent event

    signal open
    signal join

    implicitWidth: line.implicitWidth + 8
    implicitHeight: line.implicitHeight + 4

    Accessible.role: Accessible.Button
    Accessible.name: event.title + ", " + event.time
    Accessible.onPressAction: root.open()

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: hit.containsMouse || joinHit.containsMouse ? NotchPalette.fill : "transparent"
    }
    MouseArea {
        id: hit
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.open()
        NotchTip {
            shown: hit.containsMouse
            text: "Show it in Calendar"
        }
    }

    Row {
        id: line
        x: 4
        y: 2
        width: root.width - 8
        spacing: 6

        Rectangle {
            objectName: "eventBar"
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 26
            radius: 1.5
            color: root.event.color
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: line.width - 9 - (joinButton.visible ? joinButton.width + 4 + 6 : 0)
            spacing: 1
            Text {
                objectName: "eventTitle"
                width: parent.width
                text: root.event.title
                textFormat: Text.PlainText
                font: Typography.body
                color: NotchPalette.primary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: root.event.time
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.tertiary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    Rectangle {
        id: joinButton
        objectName: "joinButton"
        visible: root.event.join !== ""
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: joinText.implicitWidth + 12
        height: 20
        radius: 10
        color: NotchPalette.fillStrong
        Accessible.role: Accessible.Button
        Accessible.name: "Join"

        Text {
            id: joinText
            anchors.centerIn: parent
            text: "Join"
            font: Typography.button
            color: NotchPalette.primary
        }
        MouseArea {
            id: joinHit
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.join()
        }
    }
}
