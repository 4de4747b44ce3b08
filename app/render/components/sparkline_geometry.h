#pragma once

#include <vector>

namespace nimbril {

// Where a sparkline draws a series of numbers in a view of a given size: the first value on
// the left edge, the last on the right, the lowest 2.5 points above the bottom and the highest
// 2.5 points below the top (y grows downward). Only the spread of the values matters.
namespace SparklineGeometry {

inline constexpr double kInset = 2.5;
inline constexpr double kLineWidth = 1.5;
inline constexpr double kLineOpacity = 0.9;
inline constexpr double kHaloDiameter = 10;
inline constexpr double kHaloOpacity = 0.22;
inline constexpr double kDotDiameter = 5;
// The area's opacity at its top edge, for a line that sits low in the view.
inline constexpr double kAreaTopOpacity = 0.22;

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// Values that are not finite are left out; fewer than two values left give no points, and
// nothing is drawn.
std::vector<Point> points(const std::vector<double>& values, double width, double height);

// The area's opacity at its top: fainter the higher the line sits on average, so a series
// near the top does not flood the view.
double areaTopOpacity(const std::vector<Point>& points, double height);

}  // namespace SparklineGeometry
}  // namespace nimbril
