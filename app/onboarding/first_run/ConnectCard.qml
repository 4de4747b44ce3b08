import QtQuick
import Nimbril

// One card of the connect step: what the pick needs and why it is safe, the control that gets
// it (the store chooser, the agents, the typed preferences or the live card), whose access it
// grants, and the ways on. Links opened inside it go to the browser through the notch's
// interactions, which tell the application a page was opened.
Column {
    id: root
    objectName: "connectCard"

    required property QtObject step
    required property QtObject firstRun
    property Component preferenceEntry: null

    function openLink(url) {
        const interactions = ViewEnvironment.interactions;
        if (interactions && url !== "")
            interactions.openURL(url);
    }

    Item {
        width: root.width
        height: header.implicitHeight + 16
        Row {
            id: header
            x: 24
            y: 16
            width: parent.width - 48
            spacing: 12
            Rectangle {
                objectName: "connectIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 20
                color: Qt.rgba(root.step.tint.r, root.step.tint.g, root.step.tint.b, 0.16)
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: root.step.icon
                    size: 17
                    color: root.step.tint
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 52 - (position.visible ? position.implicitWidth + 12 : 0)
                spacing: 2
                Text {
                    objectName: "connectTitle"
                    width: parent.width
                    text: root.step.title
                    textFormat: Text.PlainText
                    color: NotchPalette.primary
                    font.family: Typography.peekAmount.family
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "connectHint"
                    width: parent.width
                    text: root.step.hint
                    textFormat: Text.PlainText
                    color: NotchPalette.secondary
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
            }
            Text {
                id: position
                objectName: "connectPosition"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.step.position !== ""
                text: root.step.position
                textFormat: Text.PlainText
                color: NotchPalette.tertiary
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }
    }

    Item {
        objectName: "connectBody"
        width: root.width
        height: body.item ? body.implicitHeight + 14 : 0
        Loader {
            id: body
            x: 24
            y: 14
            width: parent.width - 48
            sourceComponent: {
                switch (root.step.body) {
                case ConnectCardPart.StoreChooser: return stores;
                case ConnectCardPart.Agents: return agents;
                case ConnectCardPart.LiveVesks: return live;
                case ConnectCardPart.PreferenceEntry: return root.preferenceEntry;
                case ConnectCardPart.NotInstalled: return missing;
                default: return null;
                }
            }
        }
    }

    Item {
        width: root.width
        visible: root.step.access.line !== undefined
        height: visible ? access.implicitHeight + 18 : 0
        AccessLine {
            id: access
            x: 24
            y: 8
            width: parent.width - 48
            way: root.step.access
        }
    }

    ConnectFooter {
        width: root.width
        step: root.step
        firstRun: root.firstRun
    }

    Component {
        id: stores
        StoreChooser { step: root.step }
    }
    Component {
        id: agents
        AgentsToConnect { step: root.step }
    }
    Component {
        id: live
        LiveVesks { step: root.step }
    }
    Component {
        id: missing
        MissingExtensionNotice { step: root.step }
    }
}
