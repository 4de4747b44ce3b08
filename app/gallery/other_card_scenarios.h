#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril {

class GallerySamples;

namespace OtherCardScenarios {

// The code-review inbox, the clipboard history and the shelf side by side as cards, then with
// the clipboard and the shelf empty as rows beside a weather and a battery row: "W7x-cards-others"
// and "W7x-cards-others-empty". The shelf's six files are copied afresh into "W-images" and
// "W-pdfs".
std::vector<Scenario> build(double now, const GallerySamples& samples);

}  // namespace OtherCardScenarios
}  // namespace nimbril
