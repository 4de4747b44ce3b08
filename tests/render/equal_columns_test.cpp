#include "app/render/components/equal_columns.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace equal_columns_test {

using namespace EqualColumns;

void expectFrames(const std::vector<Rect>& actual, const std::vector<Rect>& expected, const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.01) << name << " " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 0.01) << name << " " << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 0.01) << name << " " << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, 0.01) << name << " " << i;
    }
}

TEST(EqualColumnsTest, ColumnsShareTheWidthLeftAfterTheGaps) {
    struct Case {
        const char* name;
        std::size_t count;
        double width;
        std::vector<Rect> columns;
        std::vector<Rect> dividers;
    };
    const Case cases[] = {
        {"three tiles in 305",
         3,
         305,
         {{0, 0, 98.33, 60}, {103.33, 0, 98.33, 60}, {206.67, 0, 98.33, 60}},
         {{100.33, 8, 1, 44}, {203.67, 8, 1, 44}}},
        {"one tile takes the width", 1, 305, {{0, 0, 305, 60}}, {}},
        {"nothing", 0, 305, {}, {}},
        // The columns shrink to nothing; the dividers keep to the gaps' own arithmetic.
        {"gaps wider than the strip",
         3,
         6,
         {{0, 0, 0, 60}, {5, 0, 0, 60}, {10, 0, 0, 60}},
         {{0.67, 8, 1, 44}, {4.33, 8, 1, 44}}},
    };
    for (const Case& c : cases) {
        expectFrames(place(c.count, c.width, 60), c.columns, c.name);
        expectFrames(dividers(c.count, c.width, 60), c.dividers, c.name);
    }
}

TEST(EqualColumnsTest, AStripShorterThanTheInsetsDrawsFlatDividers) {
    const auto lines = dividers(2, 100, 12);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].height, 0);
}

TEST(EqualColumnsTest, WidthIsTheOfferOrTheNaturalWidthsWithTheirGaps) {
    struct Case {
        const char* name;
        std::vector<double> natural;
        std::optional<double> proposed;
        double width;
    };
    const Case cases[] = {
        {"empty strip", {}, std::nullopt, 0},
        {"empty strip offered a width", {}, 200.0, 0},
        {"no offer", {40, 60, 30}, std::nullopt, 140},
        {"offered", {40, 60, 30}, 305.0, 305},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(widthThatFits(c.natural, c.proposed), c.width) << c.name;
}

}  // namespace equal_columns_test
}  // namespace nimbril
