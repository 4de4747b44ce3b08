#include "app/render/components/tip_placement.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace tip_placement_test {

using TipPlacement::kGap;
using TipPlacement::kInset;

// A panel of 500 × 300; tips of 120 × 24 beside items of 58 × 50.
TEST(TipPlacementTest, ATipGoesBelowItsItemUnlessOnlyAboveHasRoom) {
    const Rect area{0, 0, 500, 300};
    const Size tip{120, 24};
    struct Case {
        const char* name;
        Rect item;
        Point at;
        bool above;
    };
    const Case cases[] = {
        {"room below: below, centred", {200, 40, 58, 50}, {169, 40 + 50 + kGap}, false},
        {"just room below", {200, 300 - kInset - 24 - kGap - 50, 58, 50}, {169, 300 - kInset - 24}, false},
        {"the bottom row: above", {200, 240, 58, 50}, {169, 240 - kGap - 24}, true},
        {"at the left edge: moved in", {2, 40, 58, 50}, {kInset, 94}, false},
        {"at the right edge: moved in", {440, 40, 58, 50}, {500 - kInset - 120, 94}, false},
        {"the bottom right corner: above and in", {440, 240, 58, 50}, {372, 212}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placed = TipPlacement::place(c.item, tip, area);
        EXPECT_DOUBLE_EQ(placed.at.x, c.at.x);
        EXPECT_DOUBLE_EQ(placed.at.y, c.at.y);
        EXPECT_EQ(placed.above, c.above);
    }
}

// With room on neither side the tip takes the roomier one and stays inside the area, over its
// item if it must; an area narrower than the tip keeps the tip's start at its left inset.
TEST(TipPlacementTest, WithoutRoomTheTipStaysInsideTheArea) {
    const Size tip{120, 24};
    struct Case {
        const char* name;
        Rect item;
        Rect area;
        Point at;
        bool above;
    };
    const Case cases[] = {
        {"more room above", {100, 24, 58, 20}, {0, 0, 300, 60}, {69, kInset}, true},
        {"more room below", {100, 10, 58, 20}, {0, 0, 300, 60}, {69, 60 - kInset - 24}, false},
        {"a narrow area", {10, 10, 20, 20}, {0, 0, 100, 200}, {kInset, 34}, false},
        {"an area that does not start at zero", {310, 530, 58, 50}, {300, 300, 500, 300}, {300 + kInset, 502}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placed = TipPlacement::place(c.item, tip, c.area);
        EXPECT_DOUBLE_EQ(placed.at.x, c.at.x);
        EXPECT_DOUBLE_EQ(placed.at.y, c.at.y);
        EXPECT_EQ(placed.above, c.above);
        EXPECT_GE(placed.at.y, c.area.top() + kInset);
        EXPECT_LE(placed.at.y + tip.height, c.area.bottom() - kInset);
    }
}

}  // namespace tip_placement_test
}  // namespace nimbril
