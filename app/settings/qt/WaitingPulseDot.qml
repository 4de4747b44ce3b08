import QtQuick
import Nimbril

// The small dot beside "Waiting for the first event": it fades between bright and dim, and stays
// steady at 0.7 when the person asked for less motion.
Rectangle {
    id: dot

    readonly property bool still: ViewEnvironment.reduceMotion || ViewEnvironment.isStaticRender
    property bool dim: false

    width: 5
    height: 5
    radius: 2.5
    color: palette.placeholderText
    opacity: still ? 0.7 : dim ? 0.25 : 0.9
    Accessible.ignored: true

    Behavior on opacity {
        enabled: !dot.still
        NumberAnimation { duration: 900; easing.type: Easing.InOutQuad }
    }
    Timer {
        interval: 900
        repeat: true
        running: !dot.still && dot.visible
        triggeredOnStart: true
        onTriggered: dot.dim = !dot.dim
        onRunningChanged: if (!running) dot.dim = false
    }
}
