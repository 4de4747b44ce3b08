#include "app/gallery/time_fixtures.h"

#include <stdexcept>
#include <string>

#include "app/gallery/scene_card.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/keepawake/keep_awake_presenter.h"
#include "app/sources/builtins/timer/timer_presenter.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::TimeFixtures {
namespace {

using Mode = TimerState::Mode;

VeskSource sourceOf(const SourceDescriptor& descriptor) {
    return {descriptor.id, descriptor.title, descriptor.icon, descriptor.color};
}

TimerState counting(Mode mode, double duration, double startedAt, std::int64_t completed = 0,
                    std::optional<double> cycleUpdatedAt = std::nullopt) {
    TimerState state;
    state.activity = TimerState::Countdown{mode, duration, startedAt, std::nullopt, std::nullopt};
    state.completedInCycle = completed;
    state.cycleUpdatedAt = cycleUpdatedAt;
    return state;
}

TimerState finished(Mode mode, double duration, double now, std::int64_t completed) {
    TimerState state;
    state.activity = TimerState::Finished{mode, duration, now};
    state.completedInCycle = completed;
    // A plain countdown is no part of the round.
    if (mode != Mode::timer) state.cycleUpdatedAt = now;
    return state;
}

TimerState stopwatch(double startedAt, std::optional<double> pausedElapsed) {
    TimerState state;
    state.activity = TimerState::Stopwatch{startedAt, pausedElapsed, std::nullopt};
    return state;
}

}  // namespace

TimerState timerState(std::string_view word, double now) {
    // 18 min 42 s of a 25-minute session left, one session of the round done a minute ago.
    const TimerState running = counting(Mode::focus, 1500, now - 378, 1, now - 60);
    if (word == "idle") return {};
    if (word == "idle-mid-cycle") {
        TimerState state;
        state.completedInCycle = 2;
        state.cycleUpdatedAt = now - 600;
        state.tally = {timerMachine().calendar.startOfDay(now), 3, 4500};
        return state;
    }
    if (word == "running") return running;
    if (word == "paused") {
        TimerState state = running;
        state.activity = TimerState::Countdown{Mode::focus, 1500, now - 835, 665, std::nullopt};
        return state;
    }
    if (word == "countdown") return counting(Mode::timer, 600, now - 351);
    if (word == "long") return counting(Mode::timer, 7200, now - 2850);
    if (word == "break") return counting(Mode::shortBreak, 300, now - 100, 2, now - 120);
    if (word == "focus-done") return finished(Mode::focus, 1500, now, 2);
    if (word == "cycle-done") return finished(Mode::focus, 1500, now, 4);
    if (word == "break-done") return finished(Mode::shortBreak, 300, now, 2);
    if (word == "timer-done") return finished(Mode::timer, 600, now, 0);
    if (word == "stopwatch") return stopwatch(now - 247, std::nullopt);
    if (word == "stopwatch-paused") return stopwatch(now - 751, 751);
    if (word == "error") {
        TimerState state;
        state.notice = "Not a time. Try 10m, 1h30 or 5:00.";
        return state;
    }
    if (word == "just-stopped") return timerMachine().apply({TimerCommand::Plain::stop}, running, now);
    if (word == "just-restarted") return timerMachine().apply({TimerCommand::Plain::restart}, running, now);
    throw std::invalid_argument("no timer state " + std::string(word));
}

TimerMachine timerMachine() { return TimerMachine{kFocusPlan, Calendar::current()}; }

VeskPayload timer(const TimerState& state, double now) {
    const TimerPresenter presenter{timerMachine(), {}};
    return presenter.vesk(state, now).payload(cardID(timerSource().id, "timer"), now);
}

const VeskSource& timerSource() {
    static const VeskSource source = sourceOf(BuiltinDescriptors::timer());
    return source;
}

KeepAwakeShown keepAwake(std::string_view word, double now) {
    if (word == "off") return {};
    if (word == "on") return {KeepAwakeState{now - 8040, std::nullopt, std::nullopt}, std::nullopt};
    if (word == "timed") return {KeepAwakeState{now - 1200, now + 5940, now - 1200}, std::nullopt};
    if (word == "error") return {std::nullopt, "Not a time. Try 2h, 90m or 6pm."};
    if (word == "low-battery") return {std::nullopt, "Turned off at 10% battery"};
    throw std::invalid_argument("no keep-awake state " + std::string(word));
}

VeskPayload keepAwakeCard(const KeepAwakeShown& shown, double now) {
    const KeepAwakePresenter presenter{Calendar::current(), {}};
    return presenter.vesk(shown.state, shown.notice, now).payload(cardID(keepAwakeSource().id, "awake"), now);
}

const VeskSource& keepAwakeSource() {
    static const VeskSource source = sourceOf(BuiltinDescriptors::keepAwake());
    return source;
}

}  // namespace nimbril::TimeFixtures
