#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/render/layouts/countdown/timeline_mode.h"

namespace nimbril {

// The digits of a timer with `secondsLeft` to go: "25:00", "0:45", "1:00:00". A wake at a whole
// second shows that second even when the time left comes out a few milliseconds above it, and
// a target that has passed stays at "0:00".
std::string timerClockText(double secondsLeft);

// When a running timer's digits change: on each instant where the time left to `target` is a
// whole number of seconds, ending at the target. Times are seconds since 1970.
struct TimerCadence {
    double target = 0;

    // The wake after one at `at`; none once the target is reached (or cannot be reached).
    std::optional<double> next(double at, TimelineMode mode) const;
    // The wakes from `start` on, at most `limit` of them.
    std::vector<double> entries(double start, TimelineMode mode, std::size_t limit) const;
};

}  // namespace nimbril
