#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::LayoutScenarios {

// How a layout places cards: the ears in their forms, the open panel with rows, tiles, a media
// hero and no cards, an open tool before and after it answers, tiles of every layout and state,
// the layout editor in its states and the all-tools page.
std::vector<Scenario> build(double now);

}  // namespace nimbril::LayoutScenarios
