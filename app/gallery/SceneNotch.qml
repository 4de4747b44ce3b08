import QtQuick
import Nimbril

// The notch window's view as a desktop scene shows it: as wide and high as the window frame of
// the model's geometry, at the top centre of the desktop.
Item {
    id: root

    required property QtObject model
    required property EarsPresenter ears
    required property QtObject arrangement
    property QtObject interactions: null
    property QtObject peeks: null
    property QtObject openPanel: null
    property var hoveredIDs: []
    required property real windowWidth
    required property real windowHeight

    anchors.top: parent ? parent.top : undefined
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: windowWidth
    height: windowHeight

    ViewEnvironment.isStaticRender: true
    ViewEnvironment.rowHoverOverride: hoveredIDs

    NotchView {
        objectName: "notchView"
        anchors.fill: parent
        model: root.model
        ears: root.ears
        arrangement: root.arrangement
        interactions: root.interactions
        peeks: root.peeks
        openPanel: root.openPanel
    }
}
