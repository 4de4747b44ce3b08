#include "app/runtime/whole_numbers.h"

#include <cmath>

namespace nimbril {
namespace {
// 2^63: the first double above every int64.
constexpr double kInt64Bound = 9223372036854775808.0;
}  // namespace

std::optional<std::int64_t> truncatedInt64(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    const double whole = std::trunc(number);
    if (whole < -kInt64Bound || whole >= kInt64Bound) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

std::optional<std::int64_t> exactInt64(double number) {
    if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
    return truncatedInt64(number);
}

}  // namespace nimbril
