#include "app/notch/notch_geometry.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

NotchGeometry NotchGeometry::measuring(const ScreenInfo& screen) {
    NotchGeometry geometry;
    geometry.screenFrame = screen.frame;
    if (screen.notchSize) {
        geometry.notchSize = *screen.notchSize;
        geometry.hasPhysicalNotch = true;
        return geometry;
    }
    const double panel = screen.visibleFrame.top() - screen.frame.top();
    geometry.notchSize = {0, std::isfinite(panel) && panel > 0 ? panel : kBareScreenNotchHeight};
    return geometry;
}

double NotchGeometry::bandHeight() const { return notchSize.height > 32 ? notchSize.height : 32; }

double NotchGeometry::peekWidth() const {
    const double w = notchSize.width;
    return w + 380 <= 565 ? 593 : w + 408;
}

Size NotchGeometry::expandedSize(double contentHeight) const {
    // An unmeasured (NaN) height counts as the least.
    const double content =
        std::isnan(contentHeight) ? kMinContentHeight : std::clamp(contentHeight, kMinContentHeight, kMaxContentHeight);
    // Two 76-point ears and 12 points of spacing beside the notch.
    const double width = std::max({notchSize.width + 164, peekWidth(), 500.0});
    return {width, content + bandHeight()};
}

Rect NotchGeometry::windowFrame() const {
    const double w = notchSize.width;
    const double n = notchSize.height;
    const Size tallest = expandedSize(kMaxContentHeight);
    // Room for two ears of up to 262 points with 12 of spacing, and for the widest peek.
    const double width = std::max({tallest.width, w + 536, std::max(w + 400, 620.0)}) + kSideRoom;
    const double height = std::max(tallest.height, n > 32 ? n + 720 : 752.0) + 28;
    return {screenFrame.midX() - width / 2, screenFrame.top(), width, height};
}

Rect NotchGeometry::windowFrame(double holding) const {
    const Rect frame = windowFrame();
    const double wanted = std::max(frame.width, holding);
    const double width = screenFrame.width > 0 ? std::min(wanted, screenFrame.width) : wanted;
    return {screenFrame.midX() - width / 2, frame.y, width, frame.height};
}

}  // namespace nimbril
