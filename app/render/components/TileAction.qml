import QtQuick
import Nimbril

// The one round button a tile offers: its action's icon on a disc, lit while a switch is on.
// A press performs the action at once; actions that need a confirmation or text never get
// here. Draws nothing when the card has no button for it.
Item {
    id: root

    required property vesk vesk
    property bool shown: true
    property string preferring
    property bool lit: false

    readonly property var action: Tiles.action(vesk, preferring)
    readonly property bool hasAction: action !== undefined
    readonly property var tint: ViewEnvironment.iconTint
    readonly property motionCurve curve: ViewEnvironment.motion.stateChange

    implicitWidth: hasAction ? 24 : 0
    implicitHeight: hasAction ? 24 : 0
    visible: hasAction
    opacity: shown ? 1 : 0

    Accessible.role: Accessible.Button
    Accessible.name: hasAction ? action.label : ""
    Accessible.description: lit ? qsTr("On") : ""
    Accessible.onPressAction: root.press()

    function press() {
        const bundle = ViewEnvironment.interactions;
        if (hasAction && bundle)
            bundle.perform(vesk, action);
    }

    Rectangle {
        objectName: "tileActionDisc"
        anchors.fill: parent
        radius: width / 2
        color: root.lit ? (root.tint !== undefined ? root.tint : NotchPalette.primary) : NotchPalette.fillStrong
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }

        SymbolImage {
            objectName: "tileActionGlyph"
            anchors.centerIn: parent
            symbol: root.hasAction ? root.action.icon : ""
            size: 11
            color: root.lit ? "black" : NotchPalette.primary
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.press()
    }
}
