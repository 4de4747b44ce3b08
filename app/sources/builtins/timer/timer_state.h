#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace nimbril {

class Calendar;

// Focus sessions counted on one calendar day: only the day of the latest session is kept.
struct DayTally {
    std::optional<double> day;  // start of the counted day, seconds since 1970; absent when empty
    std::int64_t sessions = 0;
    double focused = 0;  // seconds

    // Counts a session that ended at `at`, first emptying a tally of another day.
    void add(double seconds, double at, const Calendar& calendar);

    friend bool operator==(const DayTally&, const DayTally&) = default;
};

// Everything the timer keeps between presses and runs. Every moment is an absolute instant
// (seconds since 1970), never a tick count, so a countdown goes on while nothing looks at it.
struct TimerState {
    enum class Mode { timer, focus, shortBreak, longBreak };

    struct Countdown {
        Mode mode = Mode::timer;
        double duration = 0;  // the full length, extensions included
        double startedAt = 0;
        std::optional<double> pausedRemaining;  // present exactly while paused
        std::optional<double> pausedAt;

        bool isRunning() const { return !pausedRemaining; }
        double end() const { return startedAt + duration; }
        double remaining(double now) const { return pausedRemaining ? *pausedRemaining : end() - now; }
        friend bool operator==(const Countdown&, const Countdown&) = default;
    };

    struct Stopwatch {
        double startedAt = 0;
        std::optional<double> pausedElapsed;  // present exactly while paused
        std::optional<double> pausedAt;

        friend bool operator==(const Stopwatch&, const Stopwatch&) = default;
    };

    struct Finished {
        Mode mode = Mode::timer;
        double duration = 0;  // the seconds that counted
        double endedAt = 0;

        friend bool operator==(const Finished&, const Finished&) = default;
    };

    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };

    using Activity = std::variant<Idle, Countdown, Stopwatch, Finished>;

    // What Undo puts back: the state just before a stop, reset, restart or skip.
    struct Undo {
        std::string actionID;  // the card button it takes the place of
        Activity activity;
        std::int64_t completedInCycle = 0;
        std::optional<double> cycleUpdatedAt;
        DayTally tally;
        double until = 0;

        friend bool operator==(const Undo&, const Undo&) = default;
    };

    Activity activity;
    std::int64_t completedInCycle = 0;
    std::optional<double> cycleUpdatedAt;
    DayTally tally;
    std::optional<std::string> notice;
    std::optional<double> noticeUntil;
    std::optional<Undo> undo;

    friend bool operator==(const TimerState&, const TimerState&) = default;
};

bool isBreak(TimerState::Mode mode);

}  // namespace nimbril
