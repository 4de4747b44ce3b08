#pragma once

#include <optional>
#include <vector>

#include "app/platform/system_load/system_load.h"

namespace nimbril {

// The share of processor time between two samples, each a fraction of one.
struct CPUUsage {
    double user = 0;  // user and nice time
    double system = 0;
    // What the card and the alert read: both together, at most 1.
    double load() const;
    friend bool operator==(const CPUUsage&, const CPUUsage&) = default;
};

// The usage between two samples of every processor: none when the lists differ in length or
// are empty, or when no time passed. Counters that wrapped count their difference modulo 2^32.
std::optional<CPUUsage> cpuUsage(const std::vector<CPUTicks>& before, const std::vector<CPUTicks>& after);

}  // namespace nimbril
