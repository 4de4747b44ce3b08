#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::SessionScenarios {

// The session layout: idle, days long, long texts, missing fields, stale, long questions, a
// hovered row's buttons, an ended success and a minimal card, closed, as rows and open alone.
std::vector<Scenario> build(double now);

}  // namespace nimbril::SessionScenarios
