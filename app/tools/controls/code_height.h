#pragma once

#include <string_view>

namespace nimbril {

// The height in points of a multi-line tool text input: its text (or, while empty, its
// placeholder) in rows of width ÷ 6.6 characters (at least 20), each line at least one row,
// at most 8 rows, 14 points a row plus 2.
double codeHeight(std::string_view text, std::string_view placeholder, double width);

// How many lines an offline render shows: 8 for a code input, 1 for a one-line input.
inline int staticLineLimit(bool isCode) { return isCode ? 8 : 1; }

}  // namespace nimbril
