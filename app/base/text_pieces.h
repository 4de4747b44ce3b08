#pragma once

#include <string_view>
#include <vector>

namespace nimbril {

// The pieces of `text` between `separator`s, empty ones left out: version numbers by ".",
// paths by "/", the lines of kernel files by "\n".
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator);

}  // namespace nimbril
