#include "app/tools/controls/color_picks.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace color_picks_test {

TEST(ColorPicks, NewestFirstAtMostEightCaseInsensitivelyOnce) {
    ColorPicks picks;
    for (int i = 1; i <= 9; ++i) {
        picks.add("#00000" + std::to_string(i));
    }
    ASSERT_EQ(picks.recent().size(), 8u);
    EXPECT_EQ(picks.recent().front(), "#000009");
    EXPECT_EQ(picks.recent().back(), "#000002");  // the first pick dropped out

    picks.add("#aabbcc");
    picks.add("#AABBCC");
    EXPECT_EQ(picks.recent().front(), "#AABBCC");
    EXPECT_EQ(std::count(picks.recent().begin(), picks.recent().end(), "#aabbcc"), 0);
    EXPECT_EQ(picks.recent().size(), 8u);
}

TEST(ColorPicks, ShowsFiveThatDifferFromTheText) {
    ColorPicks picks;
    picks.replace({"#1", "#2", "#3", "#4", "#5", "#6", "#7"});
    EXPECT_EQ(picks.shown("#9"), (std::vector<std::string>{"#1", "#2", "#3", "#4", "#5"}));
    EXPECT_EQ(picks.shown("#2"), (std::vector<std::string>{"#1", "#3", "#4", "#5", "#6"}));
    // The comparison with the text is exact.
    picks.replace({"#abc"});
    EXPECT_EQ(picks.shown("#ABC"), std::vector<std::string>{"#abc"});
}

TEST(ColorPicks, PickTextIsHexInsideSRGBElseDisplayP3) {
    struct Case {
        RGBColor color;
        std::string prefix;
    };
    const Case cases[] = {
        {{1, 0.5, 0}, "#FF8000"},
        {{1 + 1.0 / 511, 0, 0}, "#FF0000"},
        {{-1.0 / 511, 0, 0}, "#000000"},
        {{1.01, 0, 0}, "color(display-p3 "},
        {{0, -0.01, 0}, "color(display-p3 "},
        {{0, 0, 0, 0.5}, "#00000080"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorPicks::pickText(c.color).rfind(c.prefix, 0), 0u) << ColorPicks::pickText(c.color);
    }
}

}  // namespace color_picks_test
}  // namespace nimbril
