import QtQuick
import Nimbril

// One chip of an ear: the card's icon and its compact value, its label, or both, as the ear
// item's style asks; a source still to be set up shows a muted "Set up".
Row {
    id: root

    required property earChip chip
    // The earChipLook of this chip.
    required property var look

    readonly property int content: look.content
    // False where something around the chip speaks for it (the ears name all their chips): the
    // chip is then no element and never names itself.
    property bool speaks: true

    spacing: 4
    ViewEnvironment.iconTint: look.tint

    Accessible.role: Accessible.StaticText
    Accessible.name: speaks ? look.spoken : ""
    Accessible.ignored: !speaks

    // The icon draws 3 points wider on each side than the room it takes in the row.
    Item {
        objectName: "chipIcon"
        visible: root.chip.needsSetup || root.look.showsIcon
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, icon.implicitWidth - 6)
        height: icon.implicitHeight
        opacity: root.chip.needsSetup ? 0.55 : 1

        VeskIcon {
            id: icon
            x: -3
            vesk: root.chip.vesk
            size: 12
            badge: !root.chip.needsSetup && root.look.badge
            showsState: true
        }
    }

    Text {
        objectName: "chipLabel"
        visible: root.chip.needsSetup || root.content === EarChipContent.AttentionLabel
                 || root.content === EarChipContent.LabelThenGlance
        anchors.verticalCenter: parent.verticalCenter
        text: root.chip.needsSetup ? qsTr("Set up") : root.look.label
        font: Typography.compactLabel
        color: root.chip.needsSetup ? NotchPalette.tertiary
                                    : root.content === EarChipContent.AttentionLabel ? NotchPalette.primary
                                                                                       : NotchPalette.secondary
        textFormat: Text.PlainText
        maximumLineCount: 1
    }

    CompactTrailing {
        objectName: "chipGlance"
        visible: !root.chip.needsSetup && (root.content === EarChipContent.Glance
                                            || root.content === EarChipContent.LabelThenGlance)
        anchors.verticalCenter: parent.verticalCenter
        vesk: root.chip.vesk
        style: root.chip.style
    }
}
