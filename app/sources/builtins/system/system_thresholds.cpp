#include "app/sources/builtins/system/system_thresholds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/base/finite_decimal.h"

namespace nimbril::SystemThresholds {
namespace {

constexpr double kDefaultCPUPercent = 85;
constexpr double kDefaultDiskGigabytes = 10;
constexpr double kBytesPerGigabyte = 1e9;
constexpr std::int64_t kDiskBand = 2'000'000'000;

// The whole text as a decimal number.
std::optional<double> decimal(const std::optional<PreferenceValue>& value) {
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text) return std::nullopt;
    return finiteDecimal(*text);
}

}  // namespace

CPU cpu(const std::optional<PreferenceValue>& value) {
    const double busy = decimal(value).value_or(kDefaultCPUPercent) / 100;
    return CPU{busy, std::max(busy - 0.15, 0.30)};
}

std::int64_t diskBytes(const std::optional<PreferenceValue>& value) {
    constexpr auto kFallback = static_cast<std::int64_t>(kDefaultDiskGigabytes * kBytesPerGigabyte);
    const auto gigabytes = decimal(value);
    if (!gigabytes) return kFallback;
    const double bytes = *gigabytes * kBytesPerGigabyte;
    // ±2^63 are exactly representable; the range is [-2^63, 2^63).
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(bytes) || bytes < -kLimit || bytes >= kLimit) return kFallback;
    return static_cast<std::int64_t>(bytes);
}

bool diskAlerting(bool wasAlerting, std::int64_t available, std::int64_t threshold) {
    const std::int64_t upper = threshold > std::numeric_limits<std::int64_t>::max() - kDiskBand
                                   ? std::numeric_limits<std::int64_t>::max()
                                   : threshold + kDiskBand;
    if (threshold <= available && available <= upper) return wasAlerting;
    return available < threshold;
}

}  // namespace nimbril::SystemThresholds
