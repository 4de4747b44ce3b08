#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace nimbril {

// One reading of the computer's internal battery, read from the description of one power source:
// an object of text keys ("Type", "Current Capacity", "Power Source State", ...) whose values may
// be of any kind. The platform's power reader builds such descriptions.
struct BatteryReading {
    double level = 0;  // 0 ... 1
    bool isPluggedIn = false;
    bool isCharging = false;
    bool isCharged = false;
    std::optional<std::int64_t> minutesToEmpty;  // on battery, when the estimate is 1 or more
    std::optional<std::int64_t> minutesToFull;   // on the adapter, when the estimate is 1 or more
    bool isLowPowerMode = false;

    // Nothing unless the description is that of a present internal battery with usable capacities.
    static std::optional<BatteryReading> parse(const nlohmann::json& description);

    friend bool operator==(const BatteryReading&, const BatteryReading&) = default;
};

}  // namespace nimbril
