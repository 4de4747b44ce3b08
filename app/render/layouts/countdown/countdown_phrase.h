#pragma once

#include <string>

#include "app/design/formatting.h"

namespace nimbril {

// The one phrase of the time left until a countdown's target: "in 5m", "5m left", "Now",
// "Ended", "Started 2m ago". `remaining` is in seconds and negative once the target has
// passed; a countdown that freezes at its target never counts past it.
std::string countdownPhrase(double remaining, Formatting::Density style, bool freezesAtTarget, bool ending);

}  // namespace nimbril
