#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The name of a case; `names` lists them in case order. A value outside the cases names nothing.
template <typename E, std::size_t N>
constexpr std::string_view enumName(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

// The case of an enumeration whose JSON name equals `name` exactly; `names` lists them in case order.
template <typename E, std::size_t N>
std::optional<E> enumFromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace nimbril
