#include "app/render/layouts/countdown/timer_clock.h"

#include <algorithm>
#include <cmath>

#include "app/design/formatting.h"

namespace nimbril {
namespace {

// Taken off before rounding up, so a wake a little late for a whole second still shows it.
constexpr double kWakeSlack = 0.05;
constexpr double kLeastStep = 0.001;
constexpr double kLowFrequencyStep = 60;

}  // namespace

std::string timerClockText(double secondsLeft) {
    if (std::isnan(secondsLeft)) return Formatting::stopwatch(0);
    return Formatting::stopwatch(std::max(std::ceil(secondsLeft - kWakeSlack), 0.0));
}

std::optional<double> TimerCadence::next(double at, TimelineMode mode) const {
    const double left = target - at;
    // A target that is not finite gives no whole seconds to wake on.
    if (!std::isfinite(left) || left <= 0) return std::nullopt;
    if (mode == TimelineMode::lowFrequency) return at + std::min(left, kLowFrequencyStep);
    return at + std::max(left - std::floor(left - kLeastStep), kLeastStep);
}

std::vector<double> TimerCadence::entries(double start, TimelineMode mode, std::size_t limit) const {
    return timelineEntries(start, limit, [&](double at) { return next(at, mode); });
}

}  // namespace nimbril
