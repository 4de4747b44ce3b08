#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace nimbril {

// Which of several forms of one view to show in `available` points of width: the first whose
// ideal width fits, else the last; none without candidates. Only the width is tested.
std::optional<std::size_t> firstThatFits(const std::vector<double>& idealWidths, double available);

}  // namespace nimbril
