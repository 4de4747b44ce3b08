#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::PeekScenarios {

// The peeks: one agent question in each of the twelve tints a layout can give its source, then
// a source name too long for the notch, a reply that waits for the open notch, a sale riding
// under a question, the same on a monitor without a notch and the peek of one list item.
std::vector<Scenario> build(double now);

// The monitor of the notchless scenes: 2560 × 1440 under a 24-point top bar.
NotchGeometry monitor();

}  // namespace nimbril::PeekScenarios
