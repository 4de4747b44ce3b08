#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// The title a one-line row shows: a long path or hash keeps its start and its end around "…",
// where the telling parts are; any other title is shown whole and left to the line's truncation.
std::string shownRowTitle(std::string_view title);

// The narrowest the text column of a row gets, however long its trailing glance.
inline constexpr double kRowTextMinimumWidth = 120;

}  // namespace nimbril
