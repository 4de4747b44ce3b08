#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::ExtensionToolScenarios {

// The npm extension's lookup tool in the tray beside gallery tools, then open in each of its
// answers: first use, found, deprecated, not found, offline, long strings, nothing typed. The
// answers are fixed blocks; nothing runs.
std::vector<Scenario> build(double now);

// The shared tray: four gallery tools and the extension's tool.
const std::vector<std::string>& tray();

}  // namespace nimbril::ExtensionToolScenarios
