#pragma once
// Restacks one of our Qt windows through Qt's own connection to the server.

#include "app/platform/x11/stacking_rules.h"

#include <vector>

class QWindow;

namespace nimbril {

// Puts `window` just above the highest managed window that covers any of its frame; nothing
// when none does (see windowToRiseAbove). True when it was restacked.
bool riseAboveCoveringWindows(QWindow& window);

// Puts `window` at the top of the stack, yet never above a window that another program placed
// over a whole screen (a screen locker): just below the lowest of those then. Works on a window
// not shown yet, so that showing it never puts it over a locker even for a moment. True when a
// screen is covered and the window went below its cover.
bool raiseBelowScreenCovers(QWindow& window);

// Whether a window that another program placed over a whole screen is shown.
bool screenIsCovered();

// The root's children that are not this program's, bottom to top; none without a connection.
std::vector<StackedWindow> othersWindows();

// Keeps `bottomToTop` (shown windows of ours) together in that order: just above the highest
// managed window over any of them when there is one (see windowToRiseAboveTogether), else around
// `anchor`, one of them, which stays where it is. True when they rose above another window.
bool keepTogetherAboveCoveringWindows(const std::vector<QWindow*>& bottomToTop, const QWindow& anchor);

// Whether another window shows under `window` over `area` (device pixels of the root), leaving out
// `ignored` and the desktop's own window (see windowBeneath); false without a connection.
bool windowUnder(const QWindow& window, const PixelRect& area, const std::vector<const QWindow*>& ignored);

}  // namespace nimbril
