import QtQuick
import Nimbril

// The chips beside the closed notch: the left ear, a gap as wide as the camera housing, the
// right ear. Each ear is as wide as the notch's model draws it; a hidden copy of each ear's
// chips is laid out at its natural width and reports that width, which is how the model
// learns how wide to draw the ears.
Item {
    id: root

    // The notch's view model.
    required property QtObject model
    required property EarsPresenter presenter
    // The chips of each ear: rows whose role "chip" is an earChip.
    required property var leftChips
    required property var rightChips

    implicitWidth: model.notchSize.width + model.leftEarWidth + model.rightEarWidth + 12
    implicitHeight: model.notchSize.height

    Accessible.role: Accessible.StaticText
    Accessible.name: presenter.accessibilityLabel

    Row {
        x: 6
        height: root.model.notchSize.height

        Item {
            objectName: "leftEar"
            width: root.model.leftEarWidth
            height: parent.height
            // Aligned to the outer edge: wider content overflows towards the notch.
            EarChipStack {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                chips: root.leftChips
                presenter: root.presenter
                isLeft: true
            }
        }
        Item {
            width: root.model.notchSize.width
            height: parent.height
        }
        Item {
            objectName: "rightEar"
            width: root.model.rightEarWidth
            height: parent.height
            EarChipStack {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                chips: root.rightChips
                presenter: root.presenter
                isLeft: false
            }
        }
    }

    // Laid out, never drawn: each ear's chips at their natural width.
    Row {
        visible: false
        EarChipStack {
            id: leftMeasure
            objectName: "leftMeasure"
            chips: root.leftChips
            presenter: root.presenter
            isLeft: true
            onImplicitWidthChanged: root.reportLeft()
        }
        EarChipStack {
            id: rightMeasure
            objectName: "rightMeasure"
            chips: root.rightChips
            presenter: root.presenter
            isLeft: false
            onImplicitWidthChanged: root.reportRight()
        }
    }

    function reportLeft() {
        presenter.report(0, leftMeasure.implicitWidth);
    }
    function reportRight() {
        presenter.report(1, rightMeasure.implicitWidth);
    }
    // The first layout of a side with chips; an empty side has nothing to tell yet.
    Component.onCompleted: {
        if (leftMeasure.implicitWidth > 0)
            reportLeft();
        if (rightMeasure.implicitWidth > 0)
            reportRight();
    }
}
