#include "app/onboarding/first_run/first_run_art.h"

#include "app/design/icon_tint_colors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nimbril {
namespace first_run_art_test {

struct SpriteCase {
    const char* name;
    std::size_t rows;
    std::size_t columns;
};

TEST(FirstRunArt, EverySpriteHasItsRowsAndColumns) {
    const SpriteCase cases[] = {
        {"egg", 10, 12}, {"crackedEgg", 10, 12}, {"shellLeft", 3, 4}, {"shellRight", 3, 4}, {"twinkle", 3, 3}};
    for (const SpriteCase& c : cases) {
        const auto& rows = FirstRunArt::sprite(c.name);
        ASSERT_EQ(rows.size(), c.rows) << c.name;
        for (const auto& row : rows) EXPECT_EQ(row.size(), c.columns) << c.name;
    }
    EXPECT_TRUE(FirstRunArt::sprite("pip.calm").empty());
    EXPECT_TRUE(FirstRunArt::sprite("").empty());
}

TEST(FirstRunArt, TheCrackedEggIsTheEggWithACrackAcrossItsMiddle) {
    const auto& egg = FirstRunArt::egg();
    const auto& cracked = FirstRunArt::crackedEgg();
    int cracks = 0;
    for (std::size_t r = 0; r < egg.size(); ++r) {
        if (r != 4 && r != 5) {
            EXPECT_EQ(egg[r], cracked[r]) << r;
        }
        for (char cell : cracked[r]) cracks += cell == 'E';
        EXPECT_EQ(egg[r].find('E'), std::string_view::npos) << r;
    }
    EXPECT_EQ(cracks, 6);
}

TEST(FirstRunArt, TheEggPaletteSpotsInTheTintAndHasNoStar) {
    const auto palette = FirstRunArt::eggPalette(IconTint::Green);
    EXPECT_EQ(palette.at('Z'), color(IconTint::Green));
    EXPECT_EQ(palette.at('P'), (Rgba{0.98, 0.95, 0.88, 1}));
    EXPECT_EQ(palette.at('E'), (Rgba{0, 0, 0, 1}));
    EXPECT_FALSE(palette.contains('W'));
    EXPECT_EQ(FirstRunArt::palette().at('W'), (Rgba{1.0, 0.86, 0.38, 1}));
    EXPECT_EQ(FirstRunArt::palette().at('P'), (Rgba{0.96, 0.96, 0.96, 1}));
}

struct RockCase {
    double seconds;
    double degrees;
};

TEST(FirstRunArt, TheEggRocksOneAndAHalfDampedSwingsEvery2_4Seconds) {
    const RockCase cases[] = {
        {0, 0},
        {0.1, 10},  // the first swing at its peak: 5/6 of 12°
        {0.2, 0},   // back through the middle
        {0.3, -6},  // the swing back, half as far
        {0.5, 2},   // the last, smallest swing
        {0.6, 0},
        {1.7, 0},   // still for the rest of the cycle
        {2.5, 10},  // the next cycle
        {-0.1, 0},  // before the reference: the end of a still cycle
        {std::nan(""), 0},
        {INFINITY, 0},
    };
    for (const RockCase& c : cases) EXPECT_NEAR(eggRockDegrees(c.seconds), c.degrees, 1e-9) << c.seconds;
    EXPECT_EQ(kEggRestingDegrees, -6);
}

}  // namespace first_run_art_test
}  // namespace nimbril
