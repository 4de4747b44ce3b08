#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril {

// Every gallery scenario for the moment `now`, in rendering order: the catalogue's own 49,
// which cover the notch's core states, then each builder's list in its fixed place. Built anew
// on every call.
std::vector<Scenario> galleryScenarios(double now);

// The catalogue's own scenarios alone, from "00-hidden" to "53-external-hidden".
std::vector<Scenario> ownScenarios(double now);

}  // namespace nimbril
