#include "app/render/components/first_that_fits.h"

namespace nimbril {

std::optional<std::size_t> firstThatFits(const std::vector<double>& idealWidths, double available) {
    if (idealWidths.empty()) return std::nullopt;
    for (std::size_t i = 0; i < idealWidths.size(); ++i)
        if (idealWidths[i] <= available) return i;
    return idealWidths.size() - 1;
}

}  // namespace nimbril
