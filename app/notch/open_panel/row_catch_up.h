#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How a list that may take in only so many new rows at a time comes to the rows it should show:
// at each step it holds every row it should that it already holds, in the order it should, and
// of the rows it lacks, the first few. So nothing it holds is made again on the way, what goes
// goes at once, and the step that takes in the last rows leaves it exactly as it should be.
namespace nimbril::RowCatchUp {

// The rows of `wanted` (indices into it, rising) a list holding `held` should hold after one
// step that takes in at most `newRows` rows it lacks. Keys are unique within each list. The
// first wanted row is always among them while `newRows` is above 0, so the top of the list is
// never missing.
std::vector<std::size_t> nextStep(const std::vector<std::string>& held, const std::vector<std::string>& wanted,
                                  std::size_t newRows);

}  // namespace nimbril::RowCatchUp
