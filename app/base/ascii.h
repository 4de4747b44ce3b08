#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbril {

// One ASCII letter lowered or raised, any other byte kept: std::tolower and std::toupper follow
// the locale, and a Turkish one maps 'I' and 'i' differently.
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether two texts are the same but for the case of ASCII letters.
constexpr bool asciiEqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// ASCII letters lowered, every other byte kept: for protocol words (header names, URL schemes,
// fixed keywords) that are case-insensitive in ASCII only, whatever the locale.
inline std::string asciiLowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

// ASCII letters raised, every other byte kept: for codes such as currency codes.
inline std::string asciiUppercased(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiUpper(c);
    return out;
}

}  // namespace nimbril
