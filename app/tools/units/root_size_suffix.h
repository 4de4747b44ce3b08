#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nimbril::UnitConversion {

// A root font size written at the end of a query, "1.5rem at 18px" or "2em @ 20" or "3rem base 10":
// white space, "at", "@" or "base" in any case, white space, a number (digits, an optional point
// and digits), white space, an optional "px" in any case and white space, then the end.
struct RootSizeSuffix {
    std::size_t start = 0;    // the byte where the suffix begins, its white space included
    std::string_view number;  // the size as written
};

// Read from the end backwards, so the cost is the suffix's length whatever comes before it.
std::optional<RootSizeSuffix> rootSizeSuffix(std::string_view text);

}  // namespace nimbril::UnitConversion
