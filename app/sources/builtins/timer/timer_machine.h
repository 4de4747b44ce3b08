#pragma once

#include <cstdint>
#include <optional>

#include "app/model/calendar.h"
#include "app/sources/builtins/timer/focus_plan.h"
#include "app/sources/builtins/timer/timer_command.h"
#include "app/sources/builtins/timer/timer_state.h"

namespace nimbril {

// Every rule of the timer, as pure functions of a state and the moment: presses, time passing,
// the focus round and the day's tally, and when the state next changes by itself. It owns no
// clock, no storage and no timer; the source does the waiting.
struct TimerMachine {
    FocusPlan plan;
    Calendar calendar;  // where days begin and end

    static constexpr double kShortestTimer = 1;
    static constexpr double kLongestTimer = 86400;  // also the most a countdown may have left
    static constexpr double kNoticeLife = 8;
    static constexpr double kUndoLife = 10;
    static constexpr double kFinishedLife = 600;
    static constexpr double kLongPause = 900;      // the card changes its wording then
    static constexpr double kCycleKeptFor = 3600;  // a round left longer starts again

    TimerState apply(const TimerCommand& command, TimerState state, double now) const;
    TimerState advance(TimerState state, double now) const;
    // The 1-based session of the round the card shows.
    std::int64_t session(const TimerState& state, double now) const;
    // The first moment after `after` at which the state or its card changes by itself.
    std::optional<double> nextDeadline(const TimerState& state, double after) const;
    void startFocus(TimerState& state, double now) const;

private:
    void countFocus(TimerState& state, double seconds, double at) const;
    void offerUndo(TimerState& state, const char* actionID, double now) const;
    TimerState applyPlain(TimerCommand::Plain command, TimerState s, double now) const;
    TimerState undo(TimerState s, double now) const;
};

}  // namespace nimbril
