#include "app/render/layouts/countdown/clock_hero.h"
#include "app/render/layouts/countdown/timer_line.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace clock_hero_test {

using ClockHero::FactColor;

TEST(ClockHeroTest, TheFirstOfSeveralFactsLeads) {
    struct Case {
        std::size_t count;
        std::vector<FactColor> colors;
    };
    const Case cases[] = {
        {1, {FactColor::secondary}},
        {2, {FactColor::primary, FactColor::secondary}},
        {3, {FactColor::primary, FactColor::secondary, FactColor::secondary}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(ClockHero::factColor(i, c.count), c.colors[i]) << i << " of " << c.count;
}

TEST(TimerLineTest, NeverIndeterminateAndFadedWhenNotRunning) {
    CountdownContent resting;
    resting.target = 1000;
    resting.pausedRemaining = 300;
    EXPECT_EQ(TimerLine::fraction(resting, 900), 0) << "no start: an empty bar";
    EXPECT_FALSE(TimerLine::ticks(resting));

    CountdownContent running;
    running.target = 1000;
    running.startedAt = 600;
    EXPECT_DOUBLE_EQ(TimerLine::fraction(running, 900), 0.75);
    EXPECT_TRUE(TimerLine::ticks(running));

    CountdownContent paused = running;
    paused.pausedRemaining = 100;
    EXPECT_DOUBLE_EQ(TimerLine::fraction(paused, 600), 0.75) << "the time held, not the clock";
    EXPECT_FALSE(TimerLine::ticks(paused));

    EXPECT_DOUBLE_EQ(TimerLine::opacity(running, false), 1);
    EXPECT_DOUBLE_EQ(TimerLine::opacity(paused, false), 0.6);
    EXPECT_DOUBLE_EQ(TimerLine::opacity(paused, true), 0.36);
    EXPECT_DOUBLE_EQ(TimerLine::opacity(running, true), 0.36);
}

}  // namespace clock_hero_test
}  // namespace nimbril
