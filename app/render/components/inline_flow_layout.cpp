#include "app/render/components/inline_flow_layout.h"

#include <algorithm>
#include <limits>

namespace nimbril::InlineFlowLayout {

std::vector<Line> wrap(const std::vector<Size>& runs, double maxWidth, double spacing) {
    std::vector<Line> lines;
    Line current;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Size& run = runs[i];
        if (!current.indices.empty() && current.width + spacing + run.width > maxWidth) {
            lines.push_back(std::move(current));
            current = Line{};
        }
        current.width += current.indices.empty() ? run.width : spacing + run.width;
        current.height = std::max(current.height, run.height);
        current.indices.push_back(i);
    }
    if (!current.indices.empty()) lines.push_back(std::move(current));
    return lines;
}

Size sizeThatFits(const std::vector<Size>& runs, std::optional<double> proposedWidth, double spacing) {
    const auto lines = wrap(runs, proposedWidth.value_or(std::numeric_limits<double>::infinity()), spacing);
    Size size;
    for (const Line& line : lines) {
        size.width = std::max(size.width, line.width);
        size.height += line.height;
    }
    if (!lines.empty()) size.height += spacing * static_cast<double>(lines.size() - 1);
    return size;
}

std::vector<Point> place(const std::vector<Size>& runs, double width, double spacing) {
    std::vector<Point> points(runs.size());
    double top = 0;
    for (const Line& line : wrap(runs, width, spacing)) {
        double x = 0;
        for (const std::size_t i : line.indices) {
            points[i] = {x, top + (line.height - runs[i].height) * 0.5};
            x += runs[i].width + spacing;
        }
        top += line.height + spacing;
    }
    return points;
}

double maxHeight(int maxLines, double fontSize) {
    const double lines = std::max(maxLines, 1);
    return (lines - 1) * kSpacing + fontSize * 1.2 * lines;
}

}  // namespace nimbril::InlineFlowLayout
