#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::ClockScenarios {

// The world clock's cards with Los Angeles as the local zone: four places as tiles and rows,
// the default place beside the weather, a place that cannot be found, two chip styles, one place
// alone and the rows with Option held: 8 scenes in a fixed order.
std::vector<Scenario> build(double now);

}  // namespace nimbril::ClockScenarios
