#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::CountdownScenarios {

// The countdown layout closed, as the hero and as rows, through every timing edge (seconds to go,
// just passed, days away, in progress, overdue), the card states, missing and long fields, the
// stale and offline marks and the held keys.
std::vector<Scenario> build(double now);

}  // namespace nimbril::CountdownScenarios
