import QtQuick
import Nimbril

// The dress beat's left column: the pet large over a soft glow of its colour, and its name
// under it. The name is read when the beat shows and saved on every change; a static render
// shows it (or "Pip") as plain text.
Column {
    id: root
    objectName: "dressPreview"

    required property QtObject dress
    // The name as typed; loaded when the view comes on screen.
    property string name: ""
    property bool loaded: false
    readonly property motionCurve fading: ViewEnvironment.motion.stateChange

    width: 180
    spacing: 10

    Component.onCompleted: {
        name = dress.storedName();
        loaded = true;
        // The loaded name is saved again, trimmed, as every later change is.
        if (name !== "" && !ViewEnvironment.isStaticRender)
            dress.rename(name);
    }
    onNameChanged: if (loaded && !ViewEnvironment.isStaticRender) dress.rename(name)

    Item {
        width: 180
        height: 170

        RadialGlow {
            objectName: "dressGlow"
            anchors.centerIn: parent
            width: 180
            height: 180
            color: pet.tint
            centerOpacity: 0.22
            radius: 90
        }
        PixelSprite {
            id: pet
            objectName: "dressPet"
            anchors.centerIn: parent
            height: 100
            name: root.dress.sprite
            tint: root.dress.petColor
            // A new colour fades in; a new look is drawn at once.
            Behavior on tint { ColorAnimation { duration: root.fading.duration; easing: root.fading.easing } }
        }
    }

    Rectangle {
        objectName: "dressName"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 150
        height: 30
        radius: 9
        color: NotchPalette.fill
        Accessible.name: qsTr("Name")

        Text {
            visible: ViewEnvironment.isStaticRender
            anchors.fill: parent
            text: root.name !== "" ? root.name : qsTr("Pip")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: root.name !== "" ? NotchPalette.primary : NotchPalette.tertiary
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Text {
            visible: !ViewEnvironment.isStaticRender && field.text === ""
            anchors.fill: parent
            text: qsTr("Pip")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: NotchPalette.tertiary
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        TextInput {
            id: field
            objectName: "dressNameField"
            maximumLength: TextEntry.unbounded
            visible: !ViewEnvironment.isStaticRender
            enabled: visible
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            clip: true
            text: root.name
            onTextEdited: root.name = text
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            color: NotchPalette.primary
            selectionColor: NotchPalette.accent
            font.pixelSize: 14
            font.weight: Font.DemiBold
            // Return only ends the editing.
            onAccepted: focus = false
        }
        SymbolImage {
            objectName: "dressNamePencil"
            visible: root.name === "" && !field.activeFocus
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            symbol: "pencil"
            size: 10
            color: NotchPalette.tertiary
        }
    }
}
