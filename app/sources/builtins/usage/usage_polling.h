#pragma once

#include <optional>

#include "app/sources/builtins/usage/usage_reading.h"
#include "app/sources/source_demand.h"

// When the usage source reads a provider again: the interval that stretches while the figures
// stand still, and the timer's next wait.
namespace nimbril::UsagePolling {

inline constexpr double kGlanceableBase = 300;
inline constexpr double kBackgroundBase = 900;
inline constexpr double kGlanceableLongest = 1200;
inline constexpr double kBackgroundLongest = 2400;
inline constexpr int kMaxDoublings = 4;
inline constexpr double kFocusedStaleness = 120;
inline constexpr double kResetMargin = 5;
inline constexpr double kShortestWait = 30;
inline constexpr double kExchangeSeconds = 20;

// The base interval doubled per unchanged reading (at most four times), up to the longest.
double interval(int unchanged, SourceDemand demand);
// Whether two readings show the same fractions, in order; nothing else counts.
bool sameFractions(const UsageReading& a, const UsageReading& b);

struct Wait {
    double seconds;                  // at least kShortestWait
    std::optional<double> resetDue;  // a meter's reset plus the margin, when one comes
};
// The timer's next wait from `now`: to the last attempt plus the interval, or to the next meter
// reset plus the margin when that comes first.
Wait nextWait(double now, std::optional<double> lastAttempt, double interval,
              const std::optional<UsageReading>& reading);

}  // namespace nimbril::UsagePolling
