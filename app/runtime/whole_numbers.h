#pragma once

#include <cstdint>
#include <optional>

namespace nimbril {

// A JSON number truncated toward zero to a 64-bit integer; none when it is NaN, infinite or
// outside the integer's range, so no out-of-range conversion can happen.
std::optional<std::int64_t> truncatedInt64(double number);

// The same, only for numbers without a fraction.
std::optional<std::int64_t> exactInt64(double number);

}  // namespace nimbril
