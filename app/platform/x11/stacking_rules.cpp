#include "app/platform/x11/stacking_rules.h"

#include <algorithm>

namespace nimbril {

std::optional<std::uint32_t> windowToRiseAbove(const std::vector<StackedWindow>& bottomToTop, std::uint32_t ours,
                                               const PixelRect& frame) {
    const auto self = std::find_if(bottomToTop.begin(), bottomToTop.end(),
                                   [ours](const StackedWindow& window) { return window.id == ours; });
    if (self == bottomToTop.end()) return std::nullopt;
    std::optional<std::uint32_t> highest;
    for (auto above = std::next(self); above != bottomToTop.end(); ++above) {
        if (!above->viewable || above->frame.intersected(frame).isEmpty()) continue;
        // What a program placed over the notch itself stays over it, and so does all above it.
        if (above->overrideRedirect) break;
        highest = above->id;
    }
    return highest;
}

std::optional<std::uint32_t> windowToRiseAboveTogether(const std::vector<StackedWindow>& bottomToTop,
                                                       const std::vector<std::uint32_t>& group) {
    const auto inGroup = [&group](const StackedWindow& window) {
        return window.viewable && std::find(group.begin(), group.end(), window.id) != group.end();
    };
    const auto lowest = std::find_if(bottomToTop.begin(), bottomToTop.end(), inGroup);
    if (lowest == bottomToTop.end()) return std::nullopt;
    std::vector<PixelRect> frames;
    for (auto window = lowest; window != bottomToTop.end(); ++window)
        if (inGroup(*window)) frames.push_back(window->frame);
    std::optional<std::uint32_t> highest;
    for (auto above = std::next(lowest); above != bottomToTop.end(); ++above) {
        if (!above->viewable || inGroup(*above)) continue;
        const bool over = std::any_of(frames.begin(), frames.end(), [&](const PixelRect& frame) {
            return !above->frame.intersected(frame).isEmpty();
        });
        if (!over) continue;
        // What a program placed over them stays over them, and so does all above it.
        if (above->overrideRedirect) break;
        highest = above->id;
    }
    return highest;
}

bool keptTogether(const std::vector<StackedWindow>& bottomToTop, const std::vector<std::uint32_t>& group) {
    std::size_t next = 0;
    for (const StackedWindow& window : bottomToTop) {
        if (!window.viewable) continue;
        if (next < group.size() && window.id == group[next])
            ++next;
        else if (next > 0 && next < group.size())
            return false;
    }
    return next == group.size();
}

std::optional<std::uint32_t> lowestScreenCover(const std::vector<StackedWindow>& bottomToTop,
                                               const std::vector<std::uint32_t>& ours,
                                               const std::vector<PixelRect>& screens) {
    for (const StackedWindow& window : bottomToTop) {
        if (!window.viewable || !window.overrideRedirect) continue;
        if (std::find(ours.begin(), ours.end(), window.id) != ours.end()) continue;
        const bool covers = std::any_of(screens.begin(), screens.end(), [&](const PixelRect& screen) {
            return !screen.isEmpty() && window.frame.contains(screen);
        });
        if (covers) return window.id;
    }
    return std::nullopt;
}

bool windowBeneath(const std::vector<StackedWindow>& bottomToTop, std::uint32_t ours, const PixelRect& area,
                   const std::vector<std::uint32_t>& ignored, const std::vector<PixelRect>& screens) {
    const auto self = std::find_if(bottomToTop.begin(), bottomToTop.end(), [ours](const StackedWindow& window) {
        return window.id == ours && window.viewable;
    });
    bool lowest = true;
    for (auto below = bottomToTop.begin(); below != self; ++below) {
        if (!below->viewable || std::find(ignored.begin(), ignored.end(), below->id) != ignored.end()) continue;
        const bool desktop = lowest && std::any_of(screens.begin(), screens.end(), [&](const PixelRect& screen) {
                                 return !screen.isEmpty() && below->frame.contains(screen);
                             });
        lowest = false;
        if (!desktop && !below->frame.intersected(area).isEmpty()) return true;
    }
    return false;
}

}  // namespace nimbril
