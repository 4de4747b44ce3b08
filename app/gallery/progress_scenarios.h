#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::ProgressScenarios {

// The progress layout: a deploy in each state that matters closed and open, stale and offline
// cards, indeterminate progress, a stalled estimate, long texts, big numbers, a bare card,
// buttons with and without Command, details under Option and a list of mixed states.
std::vector<Scenario> build(double now);

}  // namespace nimbril::ProgressScenarios
