#include "app/render/components/periodic_schedule.h"

#include <cmath>
#include <limits>

namespace nimbril::PeriodicSchedule {
namespace {

bool isRegular(double start, double interval) {
    return std::isfinite(start) && std::isfinite(interval) && interval > 0;
}

}  // namespace

double current(double start, double interval, double now) {
    if (!isRegular(start, interval) || !(now > start)) return start;
    const double steps = std::floor((now - start) / interval);
    const double update = start + steps * interval;
    // Rounding can put the product a hair past `now`; the update in force never is.
    return update > now ? start + (steps - 1) * interval : update;
}

double next(double start, double interval, double now) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    if (!isRegular(start, interval) || !std::isfinite(now)) return kNone;
    if (now < start) return start;
    const double after = current(start, interval, now) + interval;
    if (after > now) return after;
    // Far from the start an interval can vanish in rounding; then no later update exists.
    return after + interval > now ? after + interval : kNone;
}

}  // namespace nimbril::PeriodicSchedule
