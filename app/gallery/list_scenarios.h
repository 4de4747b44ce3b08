#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::ListScenarios {

// The list layout as a chip, a hero, a row, an open detail page and an item peek: mixed item
// states, empty lists, big counts, overflow, long texts, missing fields, card and item buttons,
// a card value without a total, the stale mark and the held keys.
std::vector<Scenario> build(double now);

}  // namespace nimbril::ListScenarios
