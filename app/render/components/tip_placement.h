#pragma once

#include "app/platform/screens/screen_rect.h"

namespace nimbril {

// Where a tooltip goes beside the item it tells about, inside the area that shows it: the notch
// draws nothing beyond its outline, so a tip placed past it would be cut. Below the item when it
// fits there, else above it, else on whichever side has more room; across, centred on the item
// and moved in to stay inside. Everything in the area's own coordinates.
namespace TipPlacement {

// Between the item and its tip.
inline constexpr double kGap = 4;
// The tip keeps this far inside the area, clear of its rounded corners.
inline constexpr double kInset = 8;

struct Placed {
    Point at;  // the tip's top left
    bool above = false;

    friend bool operator==(const Placed&, const Placed&) = default;
};

Placed place(const Rect& item, const Size& tip, const Rect& area);

}  // namespace TipPlacement
}  // namespace nimbril
