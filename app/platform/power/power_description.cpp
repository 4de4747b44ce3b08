#include "app/platform/power/power_description.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nimbril {
namespace {

// Far beyond any battery's estimate; keeps the conversion to an integer defined.
constexpr double kLongestMinutes = 1e7;

std::int64_t minutes(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return -1;
    return static_cast<std::int64_t>(std::min(std::round(seconds / 60), kLongestMinutes));
}

}  // namespace

nlohmann::json powerDescription(const BatteryFacts& facts) {
    nlohmann::json description = {
        {"Type", "InternalBattery"},
        {"Is Present", facts.present},
        {"Max Capacity", 100},
        {"Power Source State", facts.onLinePower ? "AC Power" : "Battery Power"},
        {"Is Charging", facts.charging},
        {"Is Charged", facts.charged},
        {"Time to Empty", minutes(facts.secondsToEmpty)},
        {"Time to Full Charge", minutes(facts.secondsToFull)},
    };
    if (std::isfinite(facts.percentage))
        description["Current Capacity"] =
            static_cast<std::int64_t>(std::round(std::clamp(facts.percentage, 0.0, 100.0)));
    return description;
}

}  // namespace nimbril
