import QtQuick
import Nimbril

// The agents found on this computer, each with its state and a button that writes its hooks at
// once, or, when none was found, how to go on later; the last failed connect in red
// (two lines at most); and the link that steps away to the agents pane, where each change is
// reviewed first.
Column {
    id: root
    objectName: "agentsToConnect"

    required property QtObject step
    readonly property bool animates: !ViewEnvironment.isStaticRender
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    spacing: 8

    Repeater {
        model: root.step.agentRows
        delegate: Rectangle {
            id: row
            objectName: "agentRow"
            required property var modelData
            readonly property bool connected: modelData.control === ConnectCardPart.Connected
            width: root.width
            height: Math.max(texts.implicitHeight, 28) + 20
            radius: 12
            color: NotchPalette.fill

            SymbolImage {
                x: 12
                width: 22
                anchors.verticalCenter: parent.verticalCenter
                symbol: row.modelData.symbol
                size: 14
                color: NotchPalette.primary
            }
            Column {
                id: texts
                x: 12 + 22 + 12
                width: row.width - x - 12 - (button.visible ? button.width : 18) - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text {
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    color: NotchPalette.primary
                    font.family: Typography.peekAmount.family
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "agentLine"
                    width: parent.width
                    text: row.modelData.line
                    textFormat: Text.PlainText
                    color: NotchPalette.secondary
                    font.pixelSize: 11
                    elide: Text.ElideRight
                }
            }
            SymbolImage {
                objectName: "agentConnected"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: row.connected
                symbol: "checkmark.circle.fill"
                size: 18
                color: Qt.rgba(0.42, 0.86, 0.54, 1)
                scale: visible ? 1 : 0
                Behavior on scale { enabled: root.animates; NumberAnimation { duration: root.rowCurve.duration; easing: root.rowCurve.easing } }
            }
            Rectangle {
                id: button
                objectName: "agentConnect"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.connected
                width: label.implicitWidth + 28
                height: 28
                radius: 14
                color: "white"
                Accessible.role: Accessible.Button
                Accessible.name: label.text
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: row.modelData.control === ConnectCardPart.Reconnect ? "Reconnect" : "Connect"
                    textFormat: Text.PlainText
                    color: "black"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.step.connectAgent(row.modelData.agent)
                }
            }
        }
    }

    // No agent was found, as the header says: how to go on later.
    Text {
        objectName: "agentsNoneFoundDetail"
        visible: root.step.noAgentsDetail !== ""
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.step.noAgentsDetail
        textFormat: Text.PlainText
        color: NotchPalette.secondary
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "agentsFailure"
        width: root.width
        visible: root.step.agentsFailure !== ""
        text: root.step.agentsFailure
        textFormat: Text.PlainText
        color: Qt.rgba(1.0, 0.39, 0.36, 1)
        font.pixelSize: 11
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Item {
        width: root.width
        height: review.implicitHeight + 2
        Text {
            id: review
            objectName: "agentsReview"
            y: 2
            anchors.horizontalCenter: parent.horizontalCenter
            text: "See exactly what changes"
            textFormat: Text.PlainText
            color: NotchPalette.tertiary
            font.pixelSize: 11
            font.weight: Font.Medium
            Accessible.role: Accessible.Button
            Accessible.name: text
            MouseArea {
                anchors.fill: parent
                onClicked: root.step.review()
            }
        }
    }
}
