#include "app/render/components/equal_columns.h"

#include <algorithm>
#include <numeric>

namespace nimbril::EqualColumns {

double columnWidth(double width, std::size_t count, double spacing) {
    const double gaps = count > 1 ? static_cast<double>(count - 1) * spacing : 0;
    const double columns = count > 1 ? static_cast<double>(count) : 1;
    return std::max((width - gaps) / columns, 0.0);
}

double widthThatFits(const std::vector<double>& naturalWidths, std::optional<double> proposedWidth, double spacing) {
    if (naturalWidths.empty()) return 0;
    if (proposedWidth) return *proposedWidth;
    const double sum = std::accumulate(naturalWidths.begin(), naturalWidths.end(), 0.0);
    return sum + static_cast<double>(naturalWidths.size() - 1) * spacing;
}

std::vector<Rect> place(std::size_t count, double width, double height, double spacing) {
    const double column = columnWidth(width, count, spacing);
    std::vector<Rect> frames;
    frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        frames.push_back({static_cast<double>(i) * (column + spacing), 0, column, height});
    return frames;
}

std::vector<Rect> dividers(std::size_t count, double width, double height) {
    std::vector<Rect> lines;
    if (count < 2) return lines;
    const double column = (width - kTileSpacing * static_cast<double>(count - 1)) / static_cast<double>(count);
    const double lineHeight = std::max(height - 2 * kDividerInset, 0.0);
    for (std::size_t i = 1; i < count; ++i) {
        const double x = (column + kTileSpacing) * static_cast<double>(i) - kTileSpacing / 2 - kDividerWidth / 2;
        lines.push_back({x, kDividerInset, kDividerWidth, lineHeight});
    }
    return lines;
}

}  // namespace nimbril::EqualColumns
