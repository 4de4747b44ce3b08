#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::UsageScenarios {

// The usage source's cards in the ears, as rows, tiles and heroes, as a peek at a limit, in
// their setup and sign-in states and as API spend: 33 scenes in a fixed order.
std::vector<Scenario> build(double now);

}  // namespace nimbril::UsageScenarios
