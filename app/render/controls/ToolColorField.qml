import QtQuick
import Nimbril

// ToolColorField: a colour field of a tool form: the live ColorChip of the text, a one-line
// entry, the recent screen picks (up to five, never the current text; a press only sets the
// text) and, where a screen colour sampler exists, the eyedropper. `edited` gives the new text;
// `pickRequested` asks the owner to run the sampler (it steps the notch aside around it).
Rectangle {
    id: root

    property string placeholder: "#7C3AED"
    property string text
    property bool showsRecents: true
    property bool autofocus: false
    property bool canPick: false

    signal edited(string text)
    signal pickRequested

    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property var recents: showsRecents ? (ToolControls.recentPicks, ToolControls.shownPicks(text)) : []

    objectName: "toolColorField"
    implicitWidth: 280
    implicitHeight: Math.max(30, row.implicitHeight)
    radius: 8
    color: NotchPalette.fill

    Row {
        id: row
        x: 6
        width: root.width - 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        ColorChip {
            anchors.verticalCenter: parent.verticalCenter
            colorText: root.text
            size: 18
        }
        Item {
            id: entrySlot
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - 18 - picks.width - picker.width - row.spacing * 3)
            height: Math.max(still.implicitHeight, entry.implicitHeight)
            Text {
                id: still
                visible: root.isStatic || root.text.length === 0
                width: parent.width
                text: root.text.length > 0 ? root.text : root.placeholder
                font: Typography.body
                color: root.text.length > 0 ? NotchPalette.primary : NotchPalette.tertiary
                elide: Text.ElideMiddle
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            TextInput {
                id: entry
                objectName: "colorEntry"
                maximumLength: TextEntry.unbounded
                visible: !root.isStatic
                enabled: visible
                width: parent.width
                text: root.text
                font: Typography.body
                color: NotchPalette.primary
                clip: true
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                onTextChanged: if (text !== root.text) root.edited(text)
            }
        }
        Row {
            id: picks
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: root.recents
                delegate: MouseArea {
                    id: recent
                    required property string modelData
                    objectName: "recentPick"
                    width: 13
                    height: 13
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Use ") + modelData
                    hoverEnabled: true
                    NotchTip {
                        shown: recent.containsMouse
                        text: recent.modelData
                    }
                    onClicked: root.edited(modelData)
                    ColorChip {
                        colorText: parent.modelData
                        size: 13
                        isRound: true
                    }
                }
            }
        }
        MouseArea {
            id: picker
            objectName: "eyedropper"
            visible: root.canPick
            width: visible ? 24 : 0
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Pick a color from the screen")
            onClicked: root.pickRequested()
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: picker.containsMouse ? NotchPalette.fillStrong : "transparent"
                Behavior on color {
                    ColorAnimation {
                        duration: ViewEnvironment.motion.hover.duration
                        easing: ViewEnvironment.motion.hover.easing
                    }
                }
            }
            SymbolImage {
                anchors.centerIn: parent
                symbol: "eyedropper"
                size: 12
                color: picker.containsMouse ? NotchPalette.primary : NotchPalette.secondary
            }
        }
    }

    Timer {
        running: root.autofocus && !root.isStatic
        interval: 120
        onTriggered: entry.forceActiveFocus()
    }
}
