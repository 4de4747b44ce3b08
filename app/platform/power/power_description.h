#pragma once

#include <nlohmann/json.hpp>

namespace nimbril {

// What Linux tells of the computer's own battery, from UPower or the kernel's power-supply class.
struct BatteryFacts {
    bool present = true;
    double percentage = 0;  // 0 ... 100
    bool onLinePower = false;
    bool charging = false;
    bool charged = false;
    double secondsToEmpty = 0;  // 0 while unknown
    double secondsToFull = 0;   // 0 while unknown
};

// The power-source description of the battery (PowerSources). A percentage that is not a number
// leaves "Current Capacity" out, so the description reads as no battery.
nlohmann::json powerDescription(const BatteryFacts& facts);

}  // namespace nimbril
