#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::WritingScenarios {

// The checklist and notes cards, from their sources' own card code, as ear chips, rows, tiles and
// cards, open, while an entry is typed, in Quick Add and in the search page's capture offer, and
// two extension cards in the same layouts: 31 scenes in a fixed order.
std::vector<Scenario> build(double now);

}  // namespace nimbril::WritingScenarios
