import QtQuick
import Nimbril

// The chips of one ear in a row, 12 points apart, with the overflow dots on the side that
// touches the notch.
Row {
    id: root

    // Rows whose role "chip" is an earChip.
    required property var chips
    required property EarsPresenter presenter
    property bool isLeft: true

    readonly property int dots: isLeft ? presenter.leftDots : presenter.rightDots
    readonly property bool dotsWantAttention: isLeft ? presenter.leftDotsWantAttention
                                                     : presenter.rightDotsWantAttention

    spacing: 12

    OverflowHint {
        visible: !root.isLeft && root.dots > 0
        anchors.verticalCenter: parent.verticalCenter
        dots: root.dots
        wantsAttention: root.dotsWantAttention
    }

    Repeater {
        model: root.chips
        delegate: EarChip {
            objectName: "earChip"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            look: root.presenter.revision >= 0 ? root.presenter.look(chip) : ({})
            // The ears are read as one element that names every chip.
            speaks: false
        }
    }

    OverflowHint {
        visible: root.isLeft && root.dots > 0
        anchors.verticalCenter: parent.verticalCenter
        dots: root.dots
        wantsAttention: root.dotsWantAttention
    }
}
