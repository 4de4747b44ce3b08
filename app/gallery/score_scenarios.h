#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::ScoreScenarios {

// The score layout closed, as rows and as the hero: the card states, scores that are not plain
// numbers, a comparison that is no match, buttons and a card missing a side.
std::vector<Scenario> build(double now);

}  // namespace nimbril::ScoreScenarios
