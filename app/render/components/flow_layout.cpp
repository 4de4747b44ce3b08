#include "app/render/components/flow_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbril {
namespace FlowLayout {

std::vector<Row> arrange(const std::vector<Size>& children, double width, Spacing spacing) {
    std::vector<Row> rows;
    double top = 0;
    for (auto& line : InlineFlowLayout::wrap(children, width, spacing.spacing)) {
        rows.push_back({std::move(line.indices), top, line.width, line.height});
        top += line.height + spacing.lineSpacing;
    }
    return rows;
}

Size sizeThatFits(const std::vector<Size>& children, std::optional<double> proposedWidth, Spacing spacing) {
    const auto rows = arrange(children, proposedWidth.value_or(std::numeric_limits<double>::infinity()), spacing);
    const double height = rows.empty() ? 0 : rows.back().y + rows.back().height;
    if (proposedWidth) return {*proposedWidth, height};
    double widest = 0;
    for (const Row& row : rows) widest = std::max(widest, row.width);
    return {widest, height};
}

std::vector<Point> place(const std::vector<Size>& children, double width, Spacing spacing) {
    std::vector<Point> points(children.size());
    for (const Row& row : arrange(children, width, spacing)) {
        double x = 0;
        for (std::size_t index : row.indices) {
            points[index] = {x, row.y};
            x += children[index].width + spacing.spacing;
        }
    }
    return points;
}

}  // namespace FlowLayout

double HeldHeight::hold(double measured) {
    if (std::isfinite(measured)) tallest_ = std::max(tallest_, measured);
    return tallest_;
}

}  // namespace nimbril
