import QtQuick
import Nimbril

// CopyGlyph: the small copy button of tool output. A press asks `copied` of the caller (which
// writes exactly `text`, concealed for a secret) and shows a check for 1.2 seconds from the
// first press: a second press meanwhile does not push the end back. Hidden unless `isShown`,
// except while confirming.
Item {
    id: root

    property string text
    property var tint: undefined
    property bool isSecret: false
    property bool isShown: true
    property bool confirming: false

    signal copyAsked(string text, bool secret)

    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover
    readonly property color positive: Qt.rgba(0.26, 0.85, 0.45, 1)

    objectName: "copyGlyph"
    implicitWidth: 20
    implicitHeight: 20
    opacity: isShown || confirming ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing }
    }
    Accessible.role: Accessible.Button
    Accessible.name: "Copy"
    Accessible.onPressAction: press()

    function press() {
        root.copyAsked(root.text, root.isSecret);
        root.confirming = true;
        if (!mark.running)
            mark.start();
    }

    SymbolImage {
        anchors.centerIn: parent
        symbol: root.confirming ? "checkmark" : "doc.on.doc"
        size: 10
        color: {
            if (root.confirming)
                return root.tint !== undefined ? root.tint : root.positive;
            const base = root.tint !== undefined ? root.tint : NotchPalette.tertiary;
            return root.tint !== undefined ? Qt.rgba(base.r, base.g, base.b, base.a * 0.6) : base;
        }
    }

    Timer {
        id: mark
        interval: 1200
        onTriggered: root.confirming = false
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.press()
    }
}
