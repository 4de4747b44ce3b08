#pragma once

namespace nimbril {

// A timeline that updates at `start` and every `interval` seconds after it, as live time texts
// redraw: the moment each update stands for and when the next one falls. Times are seconds
// since 1970. A start that is not finite, or an interval that is not a positive finite number,
// has the single update `start` and no next one.
namespace PeriodicSchedule {

// The update in force at `now`: the latest one not after it, or the first when `now` comes
// before `start`.
double current(double start, double interval, double now);

// The first update after `now`; NaN when there is none.
double next(double start, double interval, double now);

}  // namespace PeriodicSchedule
}  // namespace nimbril
