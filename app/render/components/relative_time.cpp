#include "app/render/components/relative_time.h"

#include <cmath>

#include "app/design/formatting.h"
#include "app/render/components/value_text.h"

namespace nimbril {
namespace {

constexpr double kJustNowBelow = 45;
// 2^63 seconds: past it the duration has no whole-second count to write.
constexpr double kWritableLimit = 9223372036854775808.0;

}  // namespace

double interval(TimeCadence cadence) { return cadence == TimeCadence::Second ? 1 : 60; }

std::string relativeTimePhrase(double elapsed) {
    if (std::isnan(elapsed)) return std::string(kUnwritableValue);
    if (elapsed < kJustNowBelow) return "just now";
    if (elapsed >= kWritableLimit) return std::string(kUnwritableValue);
    return Formatting::duration(elapsed, Formatting::Density::compact) + " ago";
}

std::string relativeTimeText(std::string_view prefix, double date, double now) {
    return std::string(prefix) + relativeTimePhrase(now - date);
}

}  // namespace nimbril
