#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace nimbril {

// The whole text as a decimal integer of type T, read the same whatever the process's locale:
// an optional "+" or "-" (a "-" only where T is signed), ASCII digits, and nothing before or
// after (no space, no second sign); none past T's range.
template <std::integral T>
std::optional<T> wholeNumber(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The whole text as ASCII digits only (no sign, no space), read as T; none past T's range.
template <std::integral T>
std::optional<T> naturalNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    return wholeNumber<T>(text);
}

}  // namespace nimbril
