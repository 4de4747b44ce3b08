#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The pieces of `text` between white-space characters (Unicode White_Space), empty ones dropped.
std::vector<std::string> whitespaceSeparatedWords(std::string_view text);

// The pieces of `text` between line breaks (LF, VT, FF, CR, CR LF, U+0085, U+2028, U+2029).
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace nimbril
