#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::SoundScenarios {

// The microphone and output cards for nine device situations: in the ear, as tiles, open on
// their detail pages and as rows: 17 scenes in a fixed order.
std::vector<Scenario> build(double now);

}  // namespace nimbril::SoundScenarios
