import QtQuick
import Nimbril

// What the notch window shows until its root view takes over: the notch's black outline where
// the panel places it for the current presentation, transparent everywhere else.
Item {
    id: root

    // The notch's state; the root view reads it, the stand-in needs only the panel's outline.
    required property QtObject model
    required property QtObject panel

    NotchShapeFill {
        objectName: "notchOutline"
        x: root.panel.outlineRect.x
        y: root.panel.outlineRect.y
        width: root.panel.outlineRect.width
        height: root.panel.outlineRect.height
        topRadius: root.panel.topRadius
        bottomRadius: root.panel.bottomRadius
        color: NotchPalette.stage
    }
}
