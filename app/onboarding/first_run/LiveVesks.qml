import QtQuick
import Nimbril

// The proof a placed pick works: its first live card, large, as the panel's hero shows it;
// until one comes, "Starting…"; once the card has waited too long, that the service has not
// shown anything yet, with its trouble in red or what to do.
Item {
    id: root
    objectName: "liveVesks"

    required property QtObject step
    readonly property bool hasCard: step.hero.isValid

    implicitHeight: hasCard ? hero.implicitHeight + 20 : Math.max(90, slow.visible ? slow.implicitHeight : 0)

    Rectangle {
        objectName: "liveHero"
        visible: root.hasCard
        width: root.width
        height: hero.implicitHeight + 20
        radius: 16
        color: NotchPalette.fill
        ExpandedVesk {
            id: hero
            x: 10
            y: 10
            width: parent.width - 20
            vesk: root.step.hero
            style: 1
        }
    }

    Column {
        id: slow
        objectName: "liveSlow"
        visible: !root.hasCard && root.step.isSlow
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "liveSlowTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.step.slowTitle
            textFormat: Text.PlainText
            color: NotchPalette.primary
            font.family: Typography.peekAmount.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "liveSlowDetail"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.step.slowDetail
            textFormat: Text.PlainText
            color: root.step.hasTrouble ? Qt.rgba(1.0, 0.39, 0.36, 1) : NotchPalette.secondary
            font.pixelSize: 12
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    Row {
        objectName: "liveStarting"
        visible: !root.hasCard && !root.step.isSlow
        anchors.centerIn: parent
        spacing: 8
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Starting\u2026"
            textFormat: Text.PlainText
            color: NotchPalette.secondary
            font.family: Typography.peekAmount.family
            font.pixelSize: 12
        }
    }

    // A small indeterminate progress mark: still in a static render.
    component Spinner: Item {
        width: 14
        height: 14
        Rectangle {
            anchors.fill: parent
            radius: 7
            color: "transparent"
            border.width: 2
            border.color: NotchPalette.tertiary
        }
        Rectangle {
            width: 4
            height: 4
            radius: 2
            x: 5
            y: 0
            color: NotchPalette.primary
        }
        RotationAnimation on rotation {
            running: !ViewEnvironment.isStaticRender
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
