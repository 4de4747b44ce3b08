#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// ASCII letters lowered, every other byte kept: for protocol words (header names, URL schemes,
// fixed keywords) that are case-insensitive in ASCII only, whatever the locale.
inline std::string asciiLowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// ASCII letters raised, every other byte kept: for codes such as currency codes.
inline std::string asciiUppercased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace nimbril
