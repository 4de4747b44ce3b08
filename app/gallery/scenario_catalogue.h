#pragma once

#include <functional>
#include <vector>

#include "app/gallery/scenario.h"
#include "app/gallery/scenario_builders.h"

namespace nimbril {

// One builder's scenarios, built when asked. A family over the gallery's sample files can be
// built without them first, to learn its names before the files are made.
struct ScenarioFamily {
    std::function<std::vector<Scenario>(ScenarioBuilders::SampleFiles)> build;
    bool overSampleFiles = false;
};

// The families of `galleryScenarios`, in its order.
std::vector<ScenarioFamily> galleryFamilies(double now);

// Every gallery scenario for the moment `now`, in rendering order: the catalogue's own 49,
// which cover the notch's core states, then each builder's list in its fixed place. Built anew
// on every call.
std::vector<Scenario> galleryScenarios(double now);

// The catalogue's own scenarios alone, from "00-hidden" to "53-external-hidden".
std::vector<Scenario> ownScenarios(double now);

}  // namespace nimbril
