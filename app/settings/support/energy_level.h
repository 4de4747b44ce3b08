#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbril {

// How heavy an extension has been: the number of lit bars of its energy meter.
enum class EnergyLevel { low = 1, medium = 2, high = 3 };

// Strictly greater than 5000 ms or 32,000,000 bytes is high; than 500 ms or 8,000,000 bytes
// medium; anything else (NaN included) low.
EnergyLevel energyLevel(double cpuMillisecondsLastHour, std::int64_t heapBytes);
// The level a raw value 1, 2 or 3 names; none for any other.
std::optional<EnergyLevel> energyLevelFromRaw(int raw);
std::string_view label(EnergyLevel level);

}  // namespace nimbril
