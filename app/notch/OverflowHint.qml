import QtQuick
import Nimbril

// Up to three small dots for the cards that did not fit into an ear, amber while one of them
// wants attention.
Row {
    id: root

    property int dots: 0
    property bool wantsAttention: false

    readonly property color dotColor: wantsAttention ? Qt.rgba(1.0, 0.73, 0.2, 1) : NotchPalette.tertiary

    spacing: 2
    Accessible.ignored: true

    Repeater {
        model: root.dots
        delegate: Rectangle {
            objectName: "overflowDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 3
            radius: 1.5
            color: root.dotColor
        }
    }
}
