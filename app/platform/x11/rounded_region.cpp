#include "app/platform/x11/rounded_region.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

namespace {

// How far row `row` of the corner band starts inside the edge, for a corner of `radius`.
int cornerInset(int row, int height, double radius) {
    const double centre = row + 0.5;
    const double fromEdge = std::min(centre, height - centre);
    if (fromEdge >= radius) return 0;
    const double dy = radius - fromEdge;
    return static_cast<int>(std::lround(radius - std::sqrt(radius * radius - dy * dy)));
}

}  // namespace

PixelRegion roundedRectRegion(const PixelRect& rect, double radius) {
    if (rect.isEmpty()) return {};
    const double limit = std::min(rect.width, rect.height) / 2.0;
    if (!(radius > 0)) return {rect};
    radius = std::min(radius, limit);
    PixelRegion rows;
    for (int row = 0; row < rect.height; ++row) {
        const int inset = cornerInset(row, rect.height, radius);
        const PixelRect line{rect.x + inset, rect.y + row, rect.width - 2 * inset, 1};
        if (line.width <= 0) continue;
        if (!rows.empty() && rows.back().x == line.x && rows.back().width == line.width &&
            rows.back().y + rows.back().height == line.y)
            ++rows.back().height;
        else
            rows.push_back(line);
    }
    return rows;
}

}  // namespace nimbril
