#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::SalesTotalScenarios {

// The all-sales total as a tile, a row and open: three stores, none, seven in four currencies
// with and without rates, one huge amount; then the per-store cards it adds up. Ten scenes.
std::vector<Scenario> build(double now);

}  // namespace nimbril::SalesTotalScenarios
