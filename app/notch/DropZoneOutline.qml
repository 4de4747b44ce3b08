import QtQuick
import Nimbril

// The outline of a place of the layout editor: solid and filled while a drag aims at it, dashed
// while it could take the dragged item, faintly dashed at rest when asked to, else none.
Item {
    id: outline

    property bool isTarget: false
    property bool isAvailable: false
    property bool showsAtRest: false
    property real radius: 9
    // A drag's target coming and going.
    readonly property motionCurve curve: ViewEnvironment.motion.hover

    Rectangle {
        anchors.fill: parent
        radius: outline.radius
        color: outline.isTarget ? NotchPalette.fill : "transparent"
        Behavior on color { ColorAnimation { duration: outline.curve.duration; easing: outline.curve.easing } }
    }
    DashedOutline {
        objectName: "dropZoneOutline"
        anchors.fill: parent
        radius: outline.radius
        lineWidth: 1
        dash: outline.isTarget ? 0 : 4
        gap: 3
        color: outline.isTarget ? NotchPalette.secondary
             : outline.isAvailable ? NotchPalette.tertiary
             : outline.showsAtRest ? Qt.rgba(NotchPalette.hairline.r, NotchPalette.hairline.g, NotchPalette.hairline.b,
                                            NotchPalette.hairline.a * 2)
             : "transparent"
        Behavior on color { ColorAnimation { duration: outline.curve.duration; easing: outline.curve.easing } }
    }
}
