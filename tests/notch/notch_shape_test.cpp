#include "app/notch/notch_shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nimbril {
namespace notch_shape_test {

using Kind = NotchShape::Element::Kind;

TEST(NotchShape, FlaresAtTheTopAndRoundsAtTheBottom) {
    const auto path = NotchShape{6, 10}.path({10, 0, 100, 40});
    const std::vector<NotchShape::Element> expected{
        {Kind::move, {10, 0}, {}},        {Kind::quad, {16, 6}, {16, 0}},   {Kind::line, {16, 30}, {}},
        {Kind::quad, {26, 40}, {16, 40}}, {Kind::line, {94, 40}, {}},       {Kind::quad, {104, 30}, {104, 40}},
        {Kind::line, {104, 6}, {}},       {Kind::quad, {110, 0}, {104, 0}}, {Kind::close, {}, {}},
    };
    EXPECT_EQ(path, expected);
    EXPECT_EQ(NotchShape({6, 10}).svgPath({10, 0, 100, 40}),
              "M 10 0 Q 16 0 16 6 L 16 30 Q 16 40 26 40 L 94 40 Q 104 40 104 30 L 104 6 Q 104 0 110 0 Z");
}

TEST(NotchShape, CutsTheRadiiToFit) {
    struct Case {
        const char* name;
        NotchShape shape;
        Rect rect;
        double top;
        double bottom;
    };
    const Case cases[] = {
        {"radii that fit are kept", {6, 10}, {0, 0, 100, 40}, 6, 10},
        {"a top radius over half the width", {80, 10}, {0, 0, 100, 200}, 50, 0},
        {"a top radius over the height", {50, 10}, {0, 0, 300, 20}, 20, 0},
        {"a bottom radius over what the height leaves", {6, 30}, {0, 0, 100, 20}, 6, 14},
        {"a bottom radius over what the width leaves", {6, 30}, {0, 0, 40, 100}, 6, 14},
        {"a negative bottom radius", {6, -5}, {0, 0, 100, 40}, 6, 0},
        {"a negative top radius", {-6, 10}, {0, 0, 100, 40}, 0, 10},
        {"radii that are not numbers", {std::nan(""), std::nan("")}, {0, 0, 100, 40}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto path = c.shape.path(c.rect);
        ASSERT_EQ(path.size(), 9u) << c.name;
        // The end of the left flare lies at (x0 + t, y0 + t); the bottom-left rounding ends at x0 + t + b.
        EXPECT_DOUBLE_EQ(path[1].to.x - c.rect.left(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(path[1].to.y - c.rect.top(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(path[3].to.x - path[1].to.x, c.bottom) << c.name;
        // The two bottom roundings never cross.
        EXPECT_LE(path[3].to.x, path[4].to.x) << c.name;
    }
}

TEST(NotchShape, ARectangleWithoutAreaDrawsNothing) {
    const Rect rects[] = {{0, 0, 0, 0}, {5, 5, 0, 30}, {5, 5, 30, 0}, {0, 0, -10, 20}, {0, 0, std::nan(""), 20}};
    for (const Rect& rect : rects) {
        EXPECT_TRUE(NotchShape({6, 10}).path(rect).empty());
        EXPECT_EQ(NotchShape({6, 10}).svgPath(rect), "");
    }
}

}  // namespace notch_shape_test
}  // namespace nimbril
