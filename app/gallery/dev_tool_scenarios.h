#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril {

// The developer tools open with a sample in their fields and the answer the tool's own function
// gives for it (36 scenes: HTTP, JSON, JWT, encodings, hashes, UUIDs, timestamps, regular
// expressions, cron), answers that need a network or a person's act built from the fixtures.
// The hash scenes read the sample download below the gallery's folder under `temporaryRoot`.
// Time-bound answers read `now`, the current zone and locale.
namespace DevToolScenarios {
std::vector<Scenario> build(double now, const std::optional<std::string>& temporaryRoot);
const std::vector<std::string>& tray();
}  // namespace DevToolScenarios

}  // namespace nimbril
