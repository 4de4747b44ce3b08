#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::ShortcutsScenarios {

// The shortcut cards in eleven states of the source as rows, in a roomier panel, hovered and
// selected, as tiles, alone, pinned in an ear and as peeks: 25 scenes in a fixed order.
std::vector<Scenario> build(double now);

}  // namespace nimbril::ShortcutsScenarios
