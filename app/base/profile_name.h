#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// A profile name as every program cleans it, so the application, `vesk` and the hook helper
// find the same folder: letters, marks, decimal digits, "-" and "_" are kept, then the first 40
// characters as a person counts them (grapheme clusters). Empty when nothing is left; otherwise
// always a single path component.
std::string cleanedProfileName(std::string_view raw);

inline constexpr std::size_t kProfileNameMaximumCharacters = 40;

}  // namespace nimbril
