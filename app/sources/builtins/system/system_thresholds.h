#pragma once

#include <cstdint>
#include <optional>

#include "app/system/preference_definition.h"

namespace nimbril {

// What the System source's two options mean.
namespace SystemThresholds {

struct CPU {
    double busy = 0.85;
    double calm = 0.70;
    friend bool operator==(const CPU&, const CPU&) = default;
};

// From a "cpuThreshold" text t (a percentage): busy t/100, calm 0.15 lower but never below
// 0.30. Anything but a text that is a finite decimal number counts as 85.
CPU cpu(const std::optional<PreferenceValue>& value);

// From a "diskThreshold" text g (decimal gigabytes): g × 10^9 bytes. Anything but a text that
// is a decimal number whose byte count fits 64 bits counts as 10.
std::int64_t diskBytes(const std::optional<PreferenceValue>& value);

// The disk alert after a reading of `available` bytes: it starts below the threshold and ends
// only above the threshold plus 2 GB; in between it stays as it was.
bool diskAlerting(bool wasAlerting, std::int64_t available, std::int64_t threshold);

}  // namespace SystemThresholds
}  // namespace nimbril
