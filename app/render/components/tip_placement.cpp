#include "app/render/components/tip_placement.h"

#include <algorithm>

namespace nimbril::TipPlacement {

namespace {

// `at` moved so that `length` from it lies between `low` and `high`; a length that does not fit
// starts at `low`.
double keptWithin(double at, double length, double low, double high) {
    return std::max(low, std::min(at, high - length));
}

}  // namespace

Placed place(const Rect& item, const Size& tip, const Rect& area) {
    const double top = area.top() + kInset;
    const double bottom = area.bottom() - kInset;
    const double roomBelow = bottom - (item.bottom() + kGap);
    const double roomAbove = (item.top() - kGap) - top;
    const bool above = roomBelow < tip.height && roomAbove > roomBelow;
    const double y = above ? item.top() - kGap - tip.height : item.bottom() + kGap;
    const double x = keptWithin(item.midX() - tip.width / 2, tip.width, area.left() + kInset, area.right() - kInset);
    return {{x, keptWithin(y, tip.height, top, bottom)}, above};
}

}  // namespace nimbril::TipPlacement
