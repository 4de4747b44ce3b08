#include "cli/progress.h"

#include <gtest/gtest.h>

namespace nimbril::vesk {
namespace progress_test {

TEST(ProgressOf, PercentAndRatioRules) {
    struct Case {
        const char* line;
        std::optional<double> expected;
    } cases[] = {
        {"ETA 10s 45% done", 0.45},
        {"45%ile", std::nullopt},
        {"x45%", std::nullopt},
        {"12.5 % at the start", 0.125},
        {"150%", std::nullopt},
        {"from 20% to 80%", std::nullopt},
        {"50% and again 50%", 0.5},
        {"[ 40%]", 0.4},
        {"(7%)", 0.07},
        {"progress:99%.", 0.99},
        {"1234%", std::nullopt},
        {"100%", 1.0},
        {"0%", 0.0},
        {"done 3 of 10", std::nullopt},
        {"[3/10] compiling", 0.3},
        {"[ 3 / 10 ]", 0.3},
        {"(0/0) then [2/4]", 0.5},        // the parenthesis pattern fails, the brackets count
        {"[11/10] then (1/2)", 0.5},      // the first bracket match fails its test; parentheses count
        {"[11/10] [1/2]", std::nullopt},  // only the first match of a pattern is tried
        {"[build] 4/8: linking", 0.5},
        {"[build] 4/8x", std::nullopt},
        {"[build] 8/8", 1.0},
        {"[1/20000000]", std::nullopt},
        {"[99999999999999999999999/1]", std::nullopt},
        {"75% [1/4]", 0.75},  // the percentage comes first
    };
    for (const auto& c : cases) {
        const auto got = progressOf(c.line);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.line;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected) << c.line;
        }
    }
}

TEST(ProgressState, TurnsOnOnlyAfterAGreaterReading) {
    ProgressState state;
    EXPECT_FALSE(state.observe("no reading here"));
    EXPECT_TRUE(state.observe("40%"));
    EXPECT_FALSE(state.on());
    EXPECT_TRUE(state.observe("40%"));  // the same reading again: still off
    EXPECT_FALSE(state.on());
    EXPECT_TRUE(state.observe("30%"));  // smaller: the new baseline
    EXPECT_FALSE(state.on());
    EXPECT_TRUE(state.observe("35%"));
    EXPECT_TRUE(state.on());
    EXPECT_DOUBLE_EQ(state.fraction(), 0.35);
    EXPECT_TRUE(state.observe("10%"));  // once on, every reading shows
    EXPECT_DOUBLE_EQ(state.fraction(), 0.10);
    EXPECT_FALSE(state.observe("plain line"));
    EXPECT_DOUBLE_EQ(state.fraction(), 0.10);
}

TEST(ProgressState, SingleFullReadingStaysOff) {
    ProgressState state;
    state.observe("100%");
    state.observe("100%");
    EXPECT_FALSE(state.on());
}

}  // namespace progress_test
}  // namespace nimbril::vesk
