#pragma once
// Restacks one of our Qt windows through Qt's own connection to the server.

class QWindow;

namespace nimbril {

// Puts `window` just above the highest managed window that covers any of its frame; nothing
// when none does (see windowToRiseAbove). True when it was restacked.
bool riseAboveCoveringWindows(QWindow& window);

// Puts `window` just below `above` (both shown); true when it was restacked.
bool stackJustBelow(QWindow& window, QWindow& above);

}  // namespace nimbril
