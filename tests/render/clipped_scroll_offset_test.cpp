#include "app/render/components/clipped_scroll_offset.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace clipped_scroll_offset_test {

TEST(ClippedScrollOffsetTest, FadesShowWhileContentLiesBeyondAnEdge) {
    struct Case {
        double offset;
        double topFade;
        double bottomFade;
    };
    const Case cases[] = {{0, 0, 12}, {50, 12, 12}, {99.6, 12, 0}, {100, 12, 0}};
    for (const Case& c : cases) {
        const ClippedScrollOffset scroll{200, 300, c.offset};
        EXPECT_EQ(scroll.maxOffset(), 100);
        EXPECT_EQ(scroll.viewportHeight(), 200);
        EXPECT_EQ(scroll.topFadeHeight(), c.topFade) << c.offset;
        EXPECT_EQ(scroll.bottomFadeHeight(), c.bottomFade) << c.offset;
    }
}

TEST(ClippedScrollOffsetTest, ShortContentHasNothingToScroll) {
    const ClippedScrollOffset scroll{200, 150, 0};
    EXPECT_EQ(scroll.maxOffset(), 0);
    EXPECT_EQ(scroll.viewportHeight(), 150);
    EXPECT_EQ(scroll.bottomFadeHeight(), 0);
    for (double dy : {-10.0, 0.0, 10.0}) EXPECT_FALSE(scroll.canScroll(dy)) << dy;
    EXPECT_EQ(scroll.revealTarget(100, 140), std::nullopt);
}

TEST(ClippedScrollOffsetTest, RevealBringsAFrameInWithAMargin) {
    struct Case {
        const char* name;
        double offset;
        double top;
        double bottom;
        std::optional<double> target;
    };
    const Case cases[] = {
        {"above the viewport", 100, 20, 40, 14.0},
        {"below the viewport", 0, 290, 310, 116.0},
        {"inside with room to spare", 100, 120, 200, std::nullopt},
        {"top wins when both ends are out", 100, 50, 400, 44.0},
        {"a move of half a point or less", 100, 105.6, 120, std::nullopt},
        {"clamped to the end", 150, 380, 399, 200.0},
    };
    for (const Case& c : cases) {
        const ClippedScrollOffset scroll{200, 400, c.offset};
        EXPECT_EQ(scroll.revealTarget(c.top, c.bottom), c.target) << c.name;
    }
}

TEST(ClippedScrollOffsetTest, WheelDeltasStayWithinTheContent) {
    struct Case {
        double offset;
        double dy;
        bool canScroll;
        double after;
    };
    const Case cases[] = {
        {10, 30, true, 0},                          // clamped at the top
        {0, 30, false, 0},                          // the next upward delta is refused
        {90, -30, true, 100},                       // clamped at the end
        {100, -30, false, 100}, {50, 0, true, 50},  // anything to scroll at all
    };
    for (const Case& c : cases) {
        const ClippedScrollOffset scroll{200, 300, c.offset};
        EXPECT_EQ(scroll.canScroll(c.dy), c.canScroll) << c.offset << " " << c.dy;
        EXPECT_EQ(scroll.scrolled(c.dy), c.after) << c.offset << " " << c.dy;
    }
}

TEST(ClippedScrollOffsetTest, HeightChangesClampOrJumpToTheEnd) {
    const ClippedScrollOffset scroll{200, 300, 100};
    EXPECT_EQ(scroll.afterHeightChange(250, false), 50);
    EXPECT_EQ(scroll.afterHeightChange(500, false), 100);
    EXPECT_EQ(scroll.afterHeightChange(500, true), 300);
}

}  // namespace clipped_scroll_offset_test
}  // namespace nimbril
