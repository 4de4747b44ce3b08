#pragma once

#include <optional>

#include "app/model/calendar.h"
#include "app/sources/builtins/timer/timer_machine.h"
#include "app/sources/builtins/timer/timer_state.h"

namespace nimbril::testing {

using Mode = TimerState::Mode;
using Plain = TimerCommand::Plain;

// 2026-06-09 12:00:00 UTC, a Tuesday.
inline constexpr double kNoon = 1781006400;

inline TimerState::Countdown countdown(Mode mode, double duration, double startedAt,
                                       std::optional<double> pausedRemaining = std::nullopt,
                                       std::optional<double> pausedAt = std::nullopt) {
    return {mode, duration, startedAt, pausedRemaining, pausedAt};
}

inline TimerState stateWith(TimerState::Activity activity, std::int64_t completed = 0,
                            std::optional<double> cycleUpdatedAt = std::nullopt) {
    TimerState state;
    state.activity = std::move(activity);
    state.completedInCycle = completed;
    state.cycleUpdatedAt = cycleUpdatedAt;
    return state;
}

// 25, 5 and 15 minutes, four sessions a round, days taken in the zone given.
inline TimerMachine defaultMachine(const std::string& zone = "UTC", const std::string& locale = "en_US") {
    return TimerMachine{FocusPlan{1500, 300, 900, 4}, Calendar(zone, locale)};
}

}  // namespace nimbril::testing
