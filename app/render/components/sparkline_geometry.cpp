#include "app/render/components/sparkline_geometry.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>

namespace nimbril::SparklineGeometry {

std::vector<Point> points(const std::vector<double>& values, double width, double height) {
    std::vector<double> finite;
    std::copy_if(values.begin(), values.end(), std::back_inserter(finite), [](double v) { return std::isfinite(v); });
    if (finite.size() < 2) return {};
    const auto [lowest, highest] = std::minmax_element(finite.begin(), finite.end());
    // Halves throughout, so the spread of values near the largest double stays finite; halving
    // is exact, so the shares are those of the whole values. A flat series would divide by zero.
    const double lo = *lowest / 2;
    const double halfRange = std::max(*highest / 2 - lo, std::numeric_limits<double>::epsilon() / 2);
    const double step = width / static_cast<double>(finite.size() - 1);
    std::vector<Point> result;
    result.reserve(finite.size());
    for (std::size_t i = 0; i < finite.size(); ++i) {
        const double share = (finite[i] / 2 - lo) / halfRange;
        result.push_back({step * static_cast<double>(i), (height - 2 * kInset) * (1 - share) + kInset});
    }
    return result;
}

double areaTopOpacity(const std::vector<Point>& points, double height) {
    if (!(height > 0) || points.empty()) return kAreaTopOpacity;
    double sum = 0;
    for (const Point& p : points) sum += (height - p.y) / height;
    const double fill = sum / static_cast<double>(points.size());
    if (fill <= 0.05) return kAreaTopOpacity;
    return kAreaTopOpacity * std::min(1.0, 0.5 / fill);
}

}  // namespace nimbril::SparklineGeometry
