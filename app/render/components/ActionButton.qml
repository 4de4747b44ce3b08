import QtQuick
import Nimbril

// One action of a card as a capsule button. A plain press performs it; an action that asks
// for text hands over to its host (`needsText`); a destructive or confirming action needs a
// hold of 0.8 s or a second press while it reads "Press again". While the producer is still
// handling a press the button is dimmed and takes no clicks.
Item {
    id: root

    required property vesk vesk
    required property veskAction action
    // The number of the key cap shown while Ctrl is held; 0 for none.
    property int shortcut: 0
    property bool glyphOnly: false
    property bool prominent: false
    // The drop-down look of a peek's buttons, {fill, ink} colours: a filled button on `fill` and
    // worded in `ink`, the other on the strong fill; both brighten while hovered, and a plain
    // press shrinks the word (dims it under reduced motion). Undefined: the card's own look.
    property var dropDown: undefined

    signal needsText

    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property bool quietsPrimary: ViewEnvironment.rowQuietsPrimary
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover

    readonly property string notchKey: ActionBars.replyKey(vesk, action)
    readonly property bool isArmed: model !== null && model.armedConfirmKey === notchKey
    readonly property bool isPressed: vesk.isPressed(action.key)
    readonly property bool isFilled: prominent || (action.isPrimary && !quietsPrimary)
    readonly property bool showsGlyph: glyphOnly && !isArmed && action.hasIcon
    readonly property bool isHovering: hit.containsMouse
    readonly property bool holds: !action.needsText && action.confirms
    readonly property bool dropsDown: dropDown !== undefined && dropDown !== null
    readonly property real padding: dropsDown ? 14 : showsGlyph ? 7 : 10
    // A plain press in the drop-down look gives under the finger while it is held.
    readonly property bool gives: dropsDown && !action.needsText && !holds && hit.pressed
    readonly property motionCurve pressCurve: ViewEnvironment.motion.press
    property real holdProgress: 0

    readonly property color holdRed: Qt.rgba(1.0, 0.39, 0.36, 1)
    readonly property color foreground: {
        if (dropsDown)
            return isFilled && !isArmed ? dropDown.ink : NotchPalette.primary;
        if (isFilled)
            return "black";
        if (action.isPrimary)
            return NotchPalette.primary;
        if (action.isDestructive)
            return isArmed || holdProgress > 0 || isHovering ? NotchPalette.primary : NotchPalette.secondary;
        return isHovering ? NotchPalette.primary : NotchPalette.secondary;
    }
    readonly property color background: {
        if (dropsDown)
            return ActionBars.dropDownBackground(dropDown.fill, isArmed, action.isDestructive, isFilled, isHovering);
        if (isArmed)
            return action.isDestructive ? Qt.rgba(1.0, 0.39, 0.36, 0.35) : NotchPalette.fillStrong;
        if (isFilled)
            return NotchPalette.primary;
        if (showsGlyph || isHovering)
            return NotchPalette.fill;
        return "transparent";
    }
    readonly property string spokenName: {
        if (isPressed)
            return action.label + qsTr(", working");
        if (isArmed)
            return action.label + qsTr(", press again to confirm");
        if (holdProgress > 0 && holdProgress < 1)
            return action.label + qsTr(", hold to confirm");
        return action.label;
    }

    // A drop-down button shows only its word, so its width never waits on the cut word's.
    // Whole points: the software renderer widens a rectangle to whole points, and the capsule's
    // clip then cut the widened right end flat.
    implicitWidth: Math.ceil((dropsDown ? word.implicitWidth : label.implicitWidth) + 2 * padding)
    implicitHeight: dropsDown ? 30 : 24
    opacity: isPressed ? 0.45 : 1
    enabled: !isPressed
    Behavior on opacity { NumberAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }

    Accessible.role: Accessible.Button
    Accessible.name: spokenName
    Accessible.description: showsGlyph ? action.label : ""
    // A button laid out only to be measured, or otherwise hidden, is not read.
    Accessible.ignored: !visible
    Accessible.onPressAction: root.press()

    function press() {
        if (action.needsText)
            root.needsText();
        else if (!holds && interactions)
            interactions.perform(vesk, action);
    }

    Rectangle {
        objectName: "actionCapsule"
        anchors.fill: parent
        radius: height / 2
        color: root.background
        clip: true
        Behavior on color { ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }

        Rectangle {
            objectName: "holdFill"
            height: parent.height
            width: parent.width * root.holdProgress
            radius: height / 2
            color: root.action.isDestructive ? root.holdRed : Qt.rgba(1, 1, 1, 0.94 * 0.35)
        }
    }

    Row {
        id: label
        objectName: "actionLabel"
        anchors.centerIn: parent
        spacing: 4
        scale: root.gives && !ViewEnvironment.reduceMotion ? 0.93 : 1
        opacity: root.gives && ViewEnvironment.reduceMotion ? 0.75 : 1
        Behavior on scale { NumberAnimation { duration: root.pressCurve.duration; easing: root.pressCurve.easing } }
        Behavior on opacity { NumberAnimation { duration: root.pressCurve.duration; easing: root.pressCurve.easing } }

        SymbolImage {
            objectName: "actionGlyph"
            visible: root.showsGlyph
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.action.icon
            size: 11
            color: root.foreground
        }
        Text {
            id: word
            objectName: "actionWord"
            visible: !root.showsGlyph
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            width: root.dropsDown ? Math.max(0, Math.min(implicitWidth, root.width - 2 * root.padding)) : implicitWidth
            text: root.isArmed ? qsTr("Press again") : root.action.label
            font: root.dropsDown ? Typography.peekButton : Typography.label
            elide: root.dropsDown ? Text.ElideRight : Text.ElideNone
            color: root.foreground
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
        Text {
            objectName: "actionKeyCap"
            visible: root.shortcut > 0 && !root.isArmed
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: "Ctrl+" + root.shortcut
            font.family: Typography.micro.family
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: root.foreground
            opacity: 0.55
        }
    }

    // A glyph names its action while the pointer rests on it.
    NotchTip {
        objectName: "actionTip"
        text: root.showsGlyph ? root.action.label : ""
        shown: root.isHovering
    }

    HoldPress {
        id: hold
        model: root.model
        veskId: root.vesk.id
        actionKey: root.action.key
        onConfirmed: {
            if (root.interactions)
                root.interactions.perform(root.vesk, root.action);
        }
        onHoldingChanged: {
            fill.stop();
            if (holding) {
                fill.to = 1;
                fill.duration = ViewEnvironment.motion.isReduced ? ViewEnvironment.motion.reduced.duration : holdSeconds * 1000;
                fill.easing.type = Easing.Linear;
            } else {
                fill.to = 0;
                fill.duration = root.hoverCurve.duration;
            }
            fill.start();
        }
    }
    NumberAnimation {
        id: fill
        target: root
        property: "holdProgress"
    }

    MouseArea {
        id: hit
        objectName: "actionHit"
        anchors.fill: parent
        hoverEnabled: true
        property point start
        onPressed: mouse => {
            if (!root.holds)
                return;
            start = Qt.point(mouse.x, mouse.y);
            hold.moved(0, 0);
        }
        onPositionChanged: mouse => {
            if (root.holds && pressed)
                hold.moved(mouse.x - start.x, mouse.y - start.y);
        }
        onReleased: if (root.holds) hold.ended()
        onCanceled: if (root.holds) hold.ended()
        onClicked: if (!root.holds) root.press()
    }
}
