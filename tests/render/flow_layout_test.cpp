#include "app/render/components/flow_layout.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace flow_layout_test {

using namespace FlowLayout;

TEST(FlowLayoutTest, RowsBreakWhereTheNextChildWouldPassTheWidth) {
    struct Case {
        const char* name;
        std::vector<Size> children;
        double width;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"filling the width exactly", {{50, 20}, {50, 20}, {50, 20}}, 170, {{{0, 1, 2}, 0, 170, 20}}},
        {"a point short", {{50, 20}, {50, 20}, {50, 20}}, 169, {{{0, 1}, 0, 110, 20}, {{2}, 26, 50, 20}}},
        {"a wide child stands alone", {{300, 20}}, 100, {{{0}, 0, 300, 20}}},
        {"second row below the first's height", {{60, 20}, {60, 30}}, 100, {{{0}, 0, 60, 20}, {{1}, 26, 60, 30}}},
        {"nothing", {}, 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(arrange(c.children, c.width, {10, 6}), c.rows) << c.name;
}

TEST(FlowLayoutTest, SizeClaimsTheOfferedWidthAndTheRowsHeight) {
    struct Case {
        const char* name;
        std::vector<Size> children;
        std::optional<double> proposed;
        Size size;
    };
    const Case cases[] = {
        {"rows 20 and 30", {{60, 20}, {60, 30}}, 100.0, {100, 56}},
        {"no offer keeps one row", {{60, 20}, {60, 30}}, std::nullopt, {130, 30}},
        {"nothing offered a width", {}, 100.0, {100, 0}},
        {"nothing without an offer", {}, std::nullopt, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(sizeThatFits(c.children, c.proposed, {10, 6}), c.size) << c.name;
}

TEST(FlowLayoutTest, AShorterChildSitsAtItsRowsTop) {
    const std::vector<Size> children{{40, 12}, {40, 20}, {40, 10}};
    const std::vector<Point> expected{{0, 0}, {50, 0}, {0, 26}};
    EXPECT_EQ(place(children, 95, {10, 6}), expected);
}

TEST(HeldHeightTest, KeepsTheTallestHeightMeasured) {
    HeldHeight held;
    struct Step {
        double measured;
        double held;
    };
    const Step steps[] = {{200, 200}, {120, 200}, {180, 200}, {240, 240}};
    for (const Step& step : steps) EXPECT_EQ(held.hold(step.measured), step.held) << step.measured;
}

}  // namespace flow_layout_test
}  // namespace nimbril
