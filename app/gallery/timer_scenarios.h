#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::TimerScenarios {

// The timer's card in every form of the notch: ear chips, tiles, its open detail page, rows
// (plain, hovered, selected with Command held), alone as a hero and as the peek of a finished
// session: 57 scenes in a fixed order.
std::vector<Scenario> build(double now);

// The scene step that opens the card `id` on its detail page.
std::function<void(NotchViewModel&)> openCard(std::string id);

}  // namespace nimbril::TimerScenarios
