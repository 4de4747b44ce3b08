import QtQuick
import Nimbril

// What fills a notch window: the notch view over the whole window, with everything it reads of
// its notch.
Item {
    id: root

    required property QtObject model
    required property QtObject panel
    required property QtObject interactions
    required property EarsPresenter ears
    required property QtObject arrangement
    property QtObject peeks: null
    property QtObject openPanel: null
    // The live surface of the open tool page (the mirror, the rolling script), for its views.
    property QtObject toolSurfaces: null

    // The window shows where the notch is drawn, at every step of its motion.
    function reportDrawnOutline() {
        root.panel.setDrawnOutline(view.drawnRect, view.drawnTopRadius, view.drawnBottomRadius);
    }

    NotchView {
        id: view
        objectName: "notchView"
        anchors.fill: parent
        model: root.model
        interactions: root.interactions
        ears: root.ears
        arrangement: root.arrangement
        peeks: root.peeks
        openPanel: root.openPanel
        onDrawnRectChanged: root.reportDrawnOutline()
        onDrawnTopRadiusChanged: root.reportDrawnOutline()
        onDrawnBottomRadiusChanged: root.reportDrawnOutline()
        Component.onCompleted: root.reportDrawnOutline()
    }
}
