#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How a list of rows known by keys becomes another without being made again: the rows whose key
// is found again in the same order stay, the rows between two such rows take the new rows there
// in place, and only what one side has more of is removed or inserted. Linear in the rows, plus a
// logarithm for finding the rows that keep their order.
namespace nimbril::RowDiff {

struct Step {
    enum class Kind {
        keep,     // the rows keep their keys; their values may have changed
        replace,  // the rows take other keys and values in place
        remove,
        insert,
    };
    Kind kind = Kind::keep;
    // Where the step acts, in the list as the steps before it left it.
    std::size_t at = 0;
    std::size_t count = 0;
    // The first of the new rows the step brings (keep, replace, insert); 0 for a removal.
    std::size_t from = 0;

    bool operator==(const Step&) const = default;
};

// The steps, first row first, that bring `before` to `after`. A key twice on one side is found
// again once at most, so the steps hold for any two lists.
std::vector<Step> between(const std::vector<std::string>& before, const std::vector<std::string>& after);

}  // namespace nimbril::RowDiff
