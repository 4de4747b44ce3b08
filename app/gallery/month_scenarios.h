#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::MonthScenarios {

// The calendar's month card around today: in the ear, as a row, card and tile and open; with
// another day, a quiet day, a crowded day and the next month; dates only, asking for access,
// refused, and beside the no-more-meetings card. Twenty-two scenes whatever the date.
std::vector<Scenario> build(double now);

}  // namespace nimbril::MonthScenarios
