#include "app/render/components/facts_grid_layout.h"

#include <algorithm>
#include <cmath>

namespace nimbril::FactsGridLayout {

std::vector<Row> rows(std::size_t factCount, int columns) {
    const std::size_t perRow = columns < 1 ? 1 : static_cast<std::size_t>(columns);
    std::vector<Row> result;
    for (std::size_t first = 0; first < factCount; first += perRow) {
        const std::size_t count = std::min(perRow, factCount - first);
        result.push_back({first, count, count < perRow ? count + 1 : count});
    }
    return result;
}

double slotWidth(std::size_t slotCount, double rowWidth) {
    if (slotCount == 0 || !std::isfinite(rowWidth)) return 0;
    const double shared = rowWidth - kColumnSpacing * static_cast<double>(slotCount - 1);
    return std::max(0.0, shared / static_cast<double>(slotCount));
}

}  // namespace nimbril::FactsGridLayout
