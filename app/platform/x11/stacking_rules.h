#pragma once
// Where a window placed by us goes when other windows come over it: just above the highest
// window that a window manager placed over its frame, never above windows that their own
// programs placed (screen lockers, other programs' menus and pop-ups).

#include "app/platform/x11/pixel_geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nimbril {

struct StackedWindow {
    std::uint32_t id = 0;
    // Placed by its own program rather than a window manager.
    bool overrideRedirect = false;
    bool viewable = false;
    // What it covers on the screen, its border included.
    PixelRect frame;
};

// `bottomToTop` is the root's children in stacking order. The window `ours` (with `frame`)
// should be restacked just above the answer: the highest managed window over any of its frame
// that lies below every window placed by its program over that frame. None when there is no
// such window, or when `ours` is not among them.
std::optional<std::uint32_t> windowToRiseAbove(const std::vector<StackedWindow>& bottomToTop, std::uint32_t ours,
                                               const PixelRect& frame);

// Where windows placed by us that keep together (`group`: the onboarding's dim, the notch and its
// caption) go when other windows come over them: the lowest of them just above the answer, each
// other one just above the one before. The answer is the highest managed window over any of their
// frames that lies above the lowest of them, below every window placed by its program over their
// frames; the group's own windows count as neither. None when there is no such window, or when no
// shown window of the group is among them.
std::optional<std::uint32_t> windowToRiseAboveTogether(const std::vector<StackedWindow>& bottomToTop,
                                                       const std::vector<std::uint32_t>& group);

// Whether the shown windows of `group` lie one just above another in that order in `bottomToTop`,
// no other shown window between them.
bool keptTogether(const std::vector<StackedWindow>& bottomToTop, const std::vector<std::uint32_t>& group);

// The lowest shown window that its own program placed over the whole of one of `screens` (a
// screen locker, a screen saver), leaving out the application's own windows `ours`: a window of
// the application that goes to the top goes just below it instead. None when nothing covers a
// screen.
std::optional<std::uint32_t> lowestScreenCover(const std::vector<StackedWindow>& bottomToTop,
                                               const std::vector<std::uint32_t>& ours,
                                               const std::vector<PixelRect>& screens);

// Whether a shown window lies under `ours` over any of `area`: one below it in `bottomToTop`, or
// any when `ours` is not shown yet (it goes above them). Left out are the windows `ignored` and a
// desktop's own window, the lowest shown one when it covers the whole of one of `screens`, which
// draws the wallpaper.
bool windowBeneath(const std::vector<StackedWindow>& bottomToTop, std::uint32_t ours, const PixelRect& area,
                   const std::vector<std::uint32_t>& ignored, const std::vector<PixelRect>& screens);

}  // namespace nimbril
