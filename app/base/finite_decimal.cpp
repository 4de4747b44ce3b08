#include "app/base/finite_decimal.h"

#include <charconv>
#include <cmath>

namespace nimbril {

std::optional<double> finiteDecimal(std::string_view text) {
    // from_chars takes no "+" of its own; one is allowed here, but never a second sign after it.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace nimbril
