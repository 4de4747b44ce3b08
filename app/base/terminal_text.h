#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// Text from a producer made safe to print on a terminal line: control characters (C0, DEL and
// C1) and bytes that are not UTF-8 become "\xNN", a backslash becomes "\\"; everything else
// stays as it is. No escape sequence of the input can reach the terminal.
std::string escapedForTerminal(std::string_view text);

}  // namespace nimbril
