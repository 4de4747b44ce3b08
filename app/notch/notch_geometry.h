#pragma once

#include "app/platform/screens/screen_rect.h"
#include "app/platform/screens/screen_source.h"

namespace nimbril {

// One measurement of a screen, and the sizes every notch on it derives from it: the open
// panel for a content height and the window's fixed frame, large enough for every
// presentation so the window never moves or resizes. Rectangles are y-down; the notch hangs
// from the screen's top edge.
struct NotchGeometry {
    Rect screenFrame;
    // The camera housing; on a screen without one, width 0 and the height of a top panel.
    Size notchSize;
    bool hasPhysicalNotch = false;

    // A screen without a camera housing gets the height of whatever the work area leaves
    // free at the top (a top panel), else this.
    static constexpr double kBareScreenNotchHeight = 24;
    static constexpr double kMinContentHeight = 60;
    static constexpr double kMaxContentHeight = 440;

    static NotchGeometry measuring(const ScreenInfo& screen);

    // The height of the notch band above the open panel's content.
    double bandHeight() const;
    // The width of a peek, which is also the least width of the open panel.
    double peekWidth() const;
    // The open panel, band included, for a measured content height.
    Size expandedSize(double contentHeight) const;
    Rect windowFrame() const;
    // The frame widened, where it is narrower, to `holding` points; never wider than the screen.
    Rect windowFrame(double holding) const;

    // What the usual frame leaves beside the widest shape it holds.
    static constexpr double kSideRoom = 56;

    friend bool operator==(const NotchGeometry&, const NotchGeometry&) = default;
};

}  // namespace nimbril
