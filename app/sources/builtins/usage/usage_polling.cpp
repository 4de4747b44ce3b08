#include "app/sources/builtins/usage/usage_polling.h"

#include <algorithm>
#include <cmath>

namespace nimbril::UsagePolling {

double interval(int unchanged, SourceDemand demand) {
    const bool background = demand == SourceDemand::Background;
    const double base = background ? kBackgroundBase : kGlanceableBase;
    const double longest = background ? kBackgroundLongest : kGlanceableLongest;
    const int doublings = std::clamp(unchanged, 0, kMaxDoublings);
    return std::min(base * std::ldexp(1.0, doublings), longest);
}

bool sameFractions(const UsageReading& a, const UsageReading& b) {
    return std::equal(a.meters.begin(), a.meters.end(), b.meters.begin(), b.meters.end(),
                      [](const Meter& x, const Meter& y) { return x.fraction == y.fraction; });
}

Wait nextWait(double now, std::optional<double> lastAttempt, double interval,
              const std::optional<UsageReading>& reading) {
    double next = lastAttempt.value_or(now) + interval;
    std::optional<double> resetDue;
    if (reading)
        if (const auto reset = reading->nextReset(now)) {
            resetDue = *reset + kResetMargin;
            next = std::min(next, *resetDue);
        }
    const double wait = next - now;
    return {std::isfinite(wait) ? std::max(wait, kShortestWait) : kShortestWait, resetDue};
}

}  // namespace nimbril::UsagePolling
