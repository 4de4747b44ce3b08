#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/sources/builtins/timer/timer_command.h"
#include "app/sources/builtins/timer/timer_machine.h"
#include "app/sources/builtins/timer/timer_state.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The timer's one card for a state at a moment, and its button ids read back as commands.
// A pure function of the state, the moment, the machine (plan and calendar) and the locale.
struct TimerPresenter {
    TimerMachine machine;
    std::string locale;  // an ICU locale id; empty for the current one

    // Minutes of the idle card's preset timers and of the countdown card's extensions.
    static constexpr std::array<int, 7> quickTimers{1, 5, 10, 15, 30, 45, 60};
    static constexpr std::array<int, 3> quickAdds{1, 5, 10};
    // 2001-01-01 00:00:00 UTC: where the idle card's countdown, which never runs, starts.
    static constexpr double reference = 978307200;

    ShownVesk vesk(const TimerState& state, double now) const;
    static std::optional<TimerCommand> command(std::string_view actionID);
    // '1 hr 30 min', '1 min 30 sec', "0 sec": seconds are never shown beside hours.
    static std::string words(double seconds);

private:
    ShownVesk idle(const TimerState& state, double now) const;
    ShownVesk running(const TimerState::Countdown& countdown, const TimerState& state, double now) const;
    ShownVesk stopwatchVesk(const TimerState::Stopwatch& stopwatch, double now) const;
    ShownVesk done(const TimerState::Finished& finished, const TimerState& state, double now) const;
    std::string pausedText(std::optional<double> since, double now) const;
    std::string endTime(double date, double now) const;
};

}  // namespace nimbril
