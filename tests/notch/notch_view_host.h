#pragma once

#include <QString>

#include "app/notch/notch_geometry.h"

namespace nimbril::testing {

// A notch view of `width` × `height` points drawn as a still image (or moving, when not
// `still`), given as initial properties its model, ears, arrangement, interactions, and the
// presenters of its peek ("peeks") and open panel ("openPanel"), either may be null;
// "viewHeight" overrides the height.
inline QString notchViewHost(int width, int height, bool still = true) {
    return QStringLiteral(R"(
Item {
    id: host
    required property QtObject model
    required property EarsPresenter ears
    required property QtObject arrangement
    required property QtObject interactions
    property QtObject peeks: null
    property QtObject openPanel: null
    property real viewHeight: %2
    width: %1
    height: viewHeight
    ViewEnvironment.isStaticRender: %3
    ViewEnvironment.reduceMotion: false
    NotchView {
        objectName: "view"
        anchors.fill: parent
        model: host.model
        ears: host.ears
        arrangement: host.arrangement
        interactions: host.interactions
        peeks: host.peeks
        openPanel: host.openPanel
    }
})")
        .arg(width)
        .arg(height)
        .arg(still ? QStringLiteral("true") : QStringLiteral("false"));
}

// A 1512 × 982 screen with a 185 × 32 camera housing, or the same screen without one.
inline NotchGeometry notchScreen(bool physical) {
    NotchGeometry geometry;
    geometry.screenFrame = {0, 0, 1512, 982};
    geometry.notchSize = {physical ? 185.0 : 0.0, 32};
    geometry.hasPhysicalNotch = physical;
    return geometry;
}

}  // namespace nimbril::testing
