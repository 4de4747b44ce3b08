#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::KeepAwakeScenarios {

// The keep-awake card off, on, timed and with its two notices: in the ear, as tiles, open on its
// options, as rows and their hover twins, and alone: 26 scenes in a fixed order.
std::vector<Scenario> build(double now);

}  // namespace nimbril::KeepAwakeScenarios
