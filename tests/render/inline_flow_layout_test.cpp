#include "app/render/components/inline_flow_layout.h"

#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace inline_flow_layout_test {

using namespace InlineFlowLayout;

constexpr double kUnlimited = std::numeric_limits<double>::infinity();

TEST(InlineFlowLayoutTest, WrapsRunsWhereTheNextOneWouldPassTheWidth) {
    struct Case {
        const char* name;
        std::vector<Size> runs;
        double maxWidth;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"nothing", {}, 100, {}},
        {"all on one line, gaps of 4", {{10, 17}, {20, 17}, {30, 17}}, kUnlimited, {{{0, 1, 2}, 68, 17}}},
        {"exactly full", {{48, 17}, {48, 17}}, 100, {{{0, 1}, 100, 17}}},
        {"a point over", {{48, 17}, {49, 17}}, 100, {{{0}, 48, 17}, {{1}, 49, 17}}},
        {"a wide run stands alone",
         {{10, 17}, {150, 13}, {10, 17}},
         100,
         {{{0}, 10, 17}, {{1}, 150, 13}, {{2}, 10, 17}}},
        {"a wide first run", {{150, 13}}, 100, {{{0}, 150, 13}}},
        {"the tallest run sets the height", {{30, 17}, {40, 13}}, 100, {{{0, 1}, 74, 17}}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap(c.runs, c.maxWidth), c.lines) << c.name;
}

TEST(InlineFlowLayoutTest, SizeIsTheWidestLineAndTheLinesWithTheirGaps) {
    const std::vector<Size> runs{{40, 17}, {40, 13}, {40, 17}};
    EXPECT_EQ(sizeThatFits(runs, std::nullopt), (Size{128, 17}));
    EXPECT_EQ(sizeThatFits(runs, 100.0), (Size{84, 17 + 4 + 17}));
    EXPECT_EQ(sizeThatFits(runs, 10.0), (Size{40, 17 + 4 + 13 + 4 + 17}));
    EXPECT_EQ(sizeThatFits({}, 100.0), (Size{0, 0}));
}

TEST(InlineFlowLayoutTest, RunsAreCentredOnTheirLine) {
    // A 17-point word, an 11-point code chip and a word that goes to the next line.
    const std::vector<Size> runs{{30, 20.4}, {50, 13.2}, {60, 20.4}};
    const std::vector<Point> expected{{0, 0}, {34, 3.6}, {0, 24.4}};
    const auto placed = place(runs, 100);
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(placed[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(placed[i].y, expected[i].y) << i;
    }
}

TEST(InlineFlowLayoutTest, MaxHeightLeavesRoomForTheGapsBetweenLines) {
    struct Case {
        int maxLines;
        double fontSize;
        double height;
    };
    const Case cases[] = {{3, 17, 69.2}, {1, 17, 20.4}, {2, 11, 30.4}, {0, 17, 20.4}, {-2, 17, 20.4}};
    for (const Case& c : cases) EXPECT_NEAR(maxHeight(c.maxLines, c.fontSize), c.height, 1e-9) << c.maxLines;
}

}  // namespace inline_flow_layout_test
}  // namespace nimbril
