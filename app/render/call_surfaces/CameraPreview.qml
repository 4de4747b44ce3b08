import QtQuick
import QtMultimedia
import Nimbril

// CameraPreview: the live picture of a capture session, filling the box cropped to its aspect and
// turned about its vertical centre line like a mirror; black until there is a session. The
// picture is bound to a session only when the session changes. Its corners are rounded by
// pieces in the stage colour, as the preview lies on the notch's black.
Item {
    id: root

    // A QMediaCaptureSession, or null.
    property QtObject session: null
    property real radius: 14

    objectName: "cameraPreview"
    clip: true

    function bind() {
        if (session && session.videoOutput !== output)
            session.videoOutput = output;
    }
    onSessionChanged: bind()
    Component.onCompleted: bind()
    Component.onDestruction: {
        if (session && session.videoOutput === output)
            session.videoOutput = null;
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    VideoOutput {
        id: output
        objectName: "cameraPicture"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
        transform: Scale { origin.x: output.width / 2; xScale: -1 }
    }

    // Each corner square keeps the stage colour outside a quarter circle of `radius`: the inner
    // edge of a thick rounded border, its outer part clipped away.
    Repeater {
        model: 4
        delegate: Item {
            id: corner
            required property int index
            readonly property bool atRight: index % 2 === 1
            readonly property bool atBottom: index >= 2
            objectName: "cameraCorner"
            width: root.radius
            height: root.radius
            x: atRight ? root.width - width : 0
            y: atBottom ? root.height - height : 0
            clip: true
            Rectangle {
                readonly property real band: root.radius
                width: 2 * (root.radius + band)
                height: width
                x: corner.atRight ? corner.width + band - width : -band
                y: corner.atBottom ? corner.height + band - height : -band
                radius: root.radius + band
                color: "transparent"
                border.width: band
                border.color: NotchPalette.stage
            }
        }
    }
}
