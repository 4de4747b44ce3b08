#pragma once

#include <optional>

namespace nimbril {

// The offset maths of the panel's own vertical scroll container: content `contentHeight` tall
// shown through a viewport at most `maxHeight` tall, moved up by `offset`.
struct ClippedScrollOffset {
    // Fades show at an edge only while more than this lies beyond it.
    static constexpr double kEdgeSlack = 0.5;
    static constexpr double kFadeHeight = 12;
    // A revealed frame keeps this much room to the viewport's edge.
    static constexpr double kRevealMargin = 6;
    // Drawing and the pointer may pass the sides by this much; top and bottom are clipped.
    static constexpr double kSideBleed = 8;

    double maxHeight = 0;
    double contentHeight = 0;
    double offset = 0;

    double maxOffset() const;
    double viewportHeight() const;
    double topFadeHeight() const;
    double bottomFadeHeight() const;

    // Whether a wheel delta `dy` (positive toward the top) can move the content.
    bool canScroll(double dy) const;
    // The offset after a wheel delta, kept within the content.
    double scrolled(double dy) const;

    // The offset once the content measures `height`; `toEnd` when the owner asked for the end.
    double afterHeightChange(double height, bool toEnd) const;

    // The offset that brings the content span `top`…`bottom` into view, or none when it is in
    // view already (within half a point).
    std::optional<double> revealTarget(double top, double bottom) const;
};

}  // namespace nimbril
