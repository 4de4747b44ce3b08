import QtQuick
import Nimbril

// What the notch shows of the onboarding until its stage's own views come: the beat, and the
// buttons that move it on as Return does. Asleep (the first beat) it is the closed notch.
Item {
    id: root
    objectName: "firstRunStandIn"

    // The playing onboarding's view object.
    required property QtObject firstRun
    readonly property string beat: firstRun ? firstRun.beat : ""

    readonly property var headlines: ({
        "hello": "Hello!",
        "dress": "Dress your pet",
        "pick": "Pick what your notch shows",
        "connect": "Connect"
    })

    Column {
        visible: root.beat !== "waking" && root.beat !== ""
        anchors.centerIn: parent
        spacing: 16
        Text {
            objectName: "firstRunHeadline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: !root.firstRun ? ""
                  : root.beat === "connect" && root.firstRun.connecting !== ""
                  ? "Connect " + root.firstRun.connecting : (root.headlines[root.beat] || "")
            textFormat: Text.PlainText
            color: NotchPalette.primary
            font: Typography.title
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.beat === "pick" || root.beat === "connect"
            text: !root.firstRun ? "" : root.beat === "connect" ? (root.firstRun.queueCount - root.firstRun.queueLeft + 1) + " of "
                                            + root.firstRun.queueCount
                                          : root.firstRun.chosen.join(", ")
            textFormat: Text.PlainText
            color: NotchPalette.secondary
            font: Typography.caption
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            FirstRunButton {
                objectName: "firstRunSkipSetup"
                title: "Skip Setup"
                onClicked: root.firstRun.skipSetup()
            }
            FirstRunButton {
                objectName: "firstRunSkipPick"
                visible: root.beat === "connect"
                title: "Skip"
                onClicked: root.firstRun.skipPick()
            }
            FirstRunButton {
                objectName: "firstRunContinue"
                title: "Continue"
                prominent: true
                onClicked: root.firstRun.advance()
            }
        }
    }
}
