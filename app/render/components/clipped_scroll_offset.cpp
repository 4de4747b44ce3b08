#include "app/render/components/clipped_scroll_offset.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

double ClippedScrollOffset::maxOffset() const { return std::max(contentHeight - maxHeight, 0.0); }

double ClippedScrollOffset::viewportHeight() const { return std::min(contentHeight, maxHeight); }

double ClippedScrollOffset::topFadeHeight() const { return offset > kEdgeSlack ? kFadeHeight : 0; }

double ClippedScrollOffset::bottomFadeHeight() const { return offset < maxOffset() - kEdgeSlack ? kFadeHeight : 0; }

bool ClippedScrollOffset::canScroll(double dy) const {
    if (!std::isfinite(dy)) return false;
    if (dy > 0) return offset > kEdgeSlack;
    if (dy < 0) return offset < maxOffset() - kEdgeSlack;
    return maxOffset() > kEdgeSlack;
}

double ClippedScrollOffset::scrolled(double dy) const {
    if (!std::isfinite(dy)) return offset;
    return std::min(std::max(offset - dy, 0.0), maxOffset());
}

double ClippedScrollOffset::afterHeightChange(double height, bool toEnd) const {
    ClippedScrollOffset next = *this;
    next.contentHeight = std::isfinite(height) ? std::max(height, 0.0) : contentHeight;
    return toEnd ? next.maxOffset() : std::min(offset, next.maxOffset());
}

std::optional<double> ClippedScrollOffset::revealTarget(double top, double bottom) const {
    double target = offset;
    if (top - kRevealMargin < offset)
        target = top - kRevealMargin;
    else if (offset + maxHeight < bottom + kRevealMargin)
        target = bottom + kRevealMargin - maxHeight;
    target = std::min(std::max(target, 0.0), maxOffset());
    if (!(std::abs(target - offset) > kEdgeSlack)) return std::nullopt;
    return target;
}

}  // namespace nimbril
