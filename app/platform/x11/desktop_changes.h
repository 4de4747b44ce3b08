#pragma once
// Where the screen may show something else than it did: what a picture of the desktop no longer
// shows, judged from the root's windows then and now.

#include "app/platform/x11/stacking_rules.h"

#include <vector>

namespace nimbril {

// `before` and `now` are the root's children, bottom to top, as stackedWindows reads them. The
// frames (then and now) of the windows shown, hidden, moved or resized between the two, and
// where two shown windows that kept their frames changed places. Hidden windows draw nothing.
std::vector<PixelRect> changedAreas(const std::vector<StackedWindow>& before, const std::vector<StackedWindow>& now);

}  // namespace nimbril
