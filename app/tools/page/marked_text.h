#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/tools/tool_pair.h"

namespace nimbril {

// One highlighted stretch of a marked-text block, in UTF-16 code units of the shown text.
struct MarkedStretch {
    std::int64_t start = 0;
    std::int64_t length = 0;
    double opacity = 0;  // of the accent behind it: 0.45 for even list positions, 0.28 for odd

    friend bool operator==(const MarkedStretch&, const MarkedStretch&) = default;
};

// The first 30,000 characters of a marked text (nothing tells that it was cut).
std::string_view markedShownText(std::string_view text);

// The ranges that fall inside `shown` (counted in UTF-16 code units); an empty or outside range
// is skipped but keeps its place, so alternation follows the tool's list.
std::vector<MarkedStretch> markedStretches(std::string_view shown, const std::vector<ToolRange>& ranges);

}  // namespace nimbril
