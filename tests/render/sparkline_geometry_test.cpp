#include "app/render/components/sparkline_geometry.h"

#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace sparkline_geometry_test {

using namespace SparklineGeometry;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected, const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << name << " x of " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << name << " y of " << i;
    }
}

TEST(SparklineGeometryTest, PointsSpanTheWidthAndTheHeightLessTheInsets) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"two values", {0, 10}, {{0, 22.5}, {100, 2.5}}},
        {"a middle value", {0, 5, 10}, {{0, 22.5}, {50, 12.5}, {100, 2.5}}},
        {"a flat series sits at the bottom inset", {7, 7, 7}, {{0, 22.5}, {50, 22.5}, {100, 22.5}}},
        {"only the spread matters", {1000, 1010}, {{0, 22.5}, {100, 2.5}}},
        {"negative values", {-10, -20}, {{0, 2.5}, {100, 22.5}}},
        {"values that are not finite are left out", {0, kNaN, kInfinity, 10}, {{0, 22.5}, {100, 2.5}}},
        {"the widest spread a double holds", {-1.7e308, 1.7e308}, {{0, 22.5}, {100, 2.5}}},
        {"nothing", {}, {}},
        {"one value", {3}, {}},
        {"one finite value", {3, kNaN, -kInfinity}, {}},
    };
    for (const Case& c : cases) expectPoints(points(c.values, 100, 25), c.points, c.name);
}

TEST(SparklineGeometryTest, TheAreaFadesWhenTheLineSitsHigh) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        double height;
        double opacity;
    };
    const Case cases[] = {
        {"a line at the bottom inset", {{0, 22.5}, {100, 22.5}}, 25, 0.22},
        {"a line at the middle", {{0, 12.5}, {100, 12.5}}, 25, 0.22},
        {"a line at 0.8 of the height", {{0, 5}, {100, 5}}, 25, 0.1375},
        {"a line at the top", {{0, 0}, {100, 0}}, 25, 0.11},
        {"just above 0.05", {{0, 23.5}, {100, 23.5}}, 25, 0.22},
        {"no points", {}, 25, 0.22},
        {"no height", {{0, 0}, {100, 0}}, 0, 0.22},
    };
    for (const Case& c : cases) EXPECT_NEAR(areaTopOpacity(c.points, c.height), c.opacity, 1e-12) << c.name;
}

}  // namespace sparkline_geometry_test
}  // namespace nimbril
