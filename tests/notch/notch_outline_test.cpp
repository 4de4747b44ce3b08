#include "app/notch/notch_outline.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace notch_outline_test {

NotchGeometry screen(bool physicalNotch) {
    NotchGeometry geometry;
    geometry.screenFrame = {0, 0, 1512, 982};
    geometry.notchSize = {physicalNotch ? 185.0 : 0.0, 32};
    geometry.hasPhysicalNotch = physicalNotch;
    return geometry;
}

TEST(NotchOutlineTest, RadiiAndShiftFollowThePresentation) {
    using Kind = Presentation::Kind;
    struct Case {
        Kind kind;
        bool notch;
        bool waking;
        NotchOutline expected;
    };
    const EarWidths ears{60, 120};
    const Case cases[] = {
        {Kind::hidden, true, false, {6, 10, 0}},    {Kind::tucked, true, false, {6, 10, 0}},
        {Kind::compact, true, false, {6, 10, 30}},  {Kind::compact, false, false, {6, 10, 0}},
        {Kind::expanded, true, false, {14, 20, 0}}, {Kind::editing, true, false, {14, 20, 0}},
        {Kind::peek, true, false, {14, 20, 0}},     {Kind::firstRun, true, true, {6, 10, 0}},
        {Kind::firstRun, true, false, {14, 20, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notchOutline(c.kind, screen(c.notch), ears, c.waking), c.expected)
            << name(c.kind) << (c.notch ? " with a notch" : " without");
    EXPECT_EQ(notchOutline(Kind::compact, screen(true), {120, 60}, false).shift, -30);
}

TEST(NotchOutlineTest, EachChangeAnimatesWithTheMotionOfWhereItGoes) {
    using Kind = Presentation::Kind;
    struct Case {
        Kind kind;
        std::string_view motion;
    };
    const Case cases[] = {{Kind::hidden, "collapse"}, {Kind::tucked, "collapse"}, {Kind::compact, "collapse"},
                          {Kind::peek, "peek"},       {Kind::expanded, "expand"}, {Kind::editing, "expand"},
                          {Kind::firstRun, "expand"}};
    for (const Case& c : cases) {
        EXPECT_EQ(presentationMotion(c.kind, false).name, c.motion) << name(c.kind);
        EXPECT_EQ(presentationMotion(c.kind, true).name, "reduced") << name(c.kind);
    }
    EXPECT_EQ(firstRunGlowIntensity(true), 1.0);
    EXPECT_EQ(firstRunGlowIntensity(false), 0.45);
}

TEST(NotchOutlineTest, TheGlowReachesAroundTheOutlineAndRoundsWithIt) {
    const GlowReach reach = firstRunGlowReach({300, 0, 200, 32}, NotchShape{6, 10});
    EXPECT_EQ(reach.rect, (Rect{244, 0, 312, 96}));
    EXPECT_EQ(reach.shape, (NotchShape{6, 42}));
    // The reach holds the haze, 28 pt either side and 36 below, with its blur beyond.
    EXPECT_LE(reach.rect.x, 300 - 28 - 24);
    EXPECT_GE(reach.rect.bottom(), 32 + 36 + 24);
}

}  // namespace notch_outline_test
}  // namespace nimbril
