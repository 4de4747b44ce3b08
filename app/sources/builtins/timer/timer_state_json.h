#pragma once

#include <nlohmann/json.hpp>

#include "app/sources/builtins/timer/timer_state.h"

namespace nimbril {

// The stored form of the timer: instants as seconds since 2001-01-01 UTC, absent fields left
// out, each activity case an object named after it (its record under "_0"). Reading is strict:
// anything that does not fit throws a JSON error, so the whole stored state counts as nothing
// rather than being half used. Unknown members are ignored; null stands for an absent optional.
void to_json(nlohmann::json& out, const TimerState& state);
void from_json(const nlohmann::json& in, TimerState& state);

std::string_view rawValue(TimerState::Mode mode);

}  // namespace nimbril
