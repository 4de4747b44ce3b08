#pragma once

#include <map>
#include <string>

namespace nimbril::CSSNamedColors {

// Lower-case name ("aliceblue") → six lower-case hex digits ("f0f8ff"); no "transparent".
const std::map<std::string, std::string>& table();
// "#F0F8FF" → name. Where names share a value the alphabetically first wins, and the "grey"
// spellings are left out, so every value has one name.
const std::map<std::string, std::string>& reverse();

}  // namespace nimbril::CSSNamedColors
