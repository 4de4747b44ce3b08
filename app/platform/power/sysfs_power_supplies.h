#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace nimbril {

// The kernel's power-supply class (/sys/class/power_supply) as power-source descriptions: one per
// battery of the computer itself (type "Battery" with a scope other than "Device", which marks a
// mouse's or a headset's), in name order. The power adapter is the "Mains" supply that is online;
// without one, a battery that charges, is full or holds its charge counts as plugged in. The
// kernel gives no estimates, so the times read as unknown.
std::vector<nlohmann::json> readPowerSupplies(const std::filesystem::path& folder);

}  // namespace nimbril
