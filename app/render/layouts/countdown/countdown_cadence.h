#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/render/layouts/countdown/timeline_mode.h"

namespace nimbril {

// When a countdown's phrase and ring may change: at the minute marks of the time left (plus
// 1 ms, so the new minute has begun), and every second within a minute either side of the
// target. A distant countdown therefore wakes once a minute. Times are seconds since 1970.
struct CountdownCadence {
    double target = 0;

    // The wake after one at `at`; none for a target that is not finite.
    std::optional<double> next(double at, TimelineMode mode) const;
    // The wakes from `start` on, at most `limit` of them.
    std::vector<double> entries(double start, TimelineMode mode, std::size_t limit) const;
};

}  // namespace nimbril
