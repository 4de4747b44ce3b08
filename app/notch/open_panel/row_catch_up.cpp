#include "app/notch/open_panel/row_catch_up.h"

#include <string_view>
#include <unordered_set>

namespace nimbril::RowCatchUp {

std::vector<std::size_t> nextStep(const std::vector<std::string>& held, const std::vector<std::string>& wanted,
                                  std::size_t newRows) {
    std::unordered_set<std::string_view> holds;
    holds.reserve(held.size());
    for (const std::string& key : held) holds.insert(key);
    std::vector<std::size_t> step;
    step.reserve(wanted.size());
    std::size_t taken = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (holds.contains(wanted[i])) {
            step.push_back(i);
        } else if (taken < newRows) {
            step.push_back(i);
            ++taken;
        }
    }
    return step;
}

}  // namespace nimbril::RowCatchUp
