#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::SearchScenarios {

// The open panel's search page over one board of four cards: nothing typed, a two-letter query,
// the keyboard on its fourth result, an action word, a clock, no match and the extension
// directory. Seven scenes that differ only in the query and the selection.
std::vector<Scenario> build(double now);

}  // namespace nimbril::SearchScenarios
