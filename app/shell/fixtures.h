#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/vesk_payload.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// Sample cards with fixed, realistic content, every time placed relative to `now`, so a scene
// made at any moment looks the same. Each has seq 1, emittedAt `now` and relay allow.
namespace Fixtures {

// The day's sales: `value` in USD over `series` (else eleven sample points and `value`).
VeskPayload revenue(double value, const std::optional<std::vector<double>>& series, double now);
// A coding agent's session started `minutesAgo` before `now`; the subtitle and buttons follow
// the state unless a subtitle is given.
VeskPayload agent(VeskState state, const std::string& key, const std::optional<std::string>& subtitle,
                  double minutesAgo, double now);
// The next meeting, `minutes` after `now`; it needs attention from one minute before.
VeskPayload meeting(double minutes, double now);
// A deployment at `fraction` (none allowed); a success is always complete.
VeskPayload deploy(std::optional<double> fraction, VeskState state, double now);

}  // namespace Fixtures
}  // namespace nimbril
