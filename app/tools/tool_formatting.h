#pragma once

#include <string>
#include <string_view>

namespace nimbril::ToolFormatting {

// "#7C3AED", "7c3aed", "#FFF" or eight digits with opacity: one leading "#" dropped, then
// exactly 3, 6 or 8 hexadecimal digits (full-width digits and letters count too).
bool isHexColor(std::string_view text);

// `date` relative to `now` (seconds since 1970) in words, with full unit names and a named day
// ("yesterday") where the language has one; an empty locale is the current one.
std::string relative(double date, double now, std::string_view locale = {});

}  // namespace nimbril::ToolFormatting
