#include "app/render/layouts/countdown/countdown_phrase.h"

#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace countdown_phrase_test {

using Formatting::Density;

struct Column {
    Density style;
    bool freezes;
    bool ending;
};

// compact freezing; compact running on; regular running on; regular ending; compact freezing ending.
constexpr Column kColumns[] = {
    {Density::compact, true, false}, {Density::compact, false, false}, {Density::regular, false, false},
    {Density::regular, false, true}, {Density::compact, true, true},
};

TEST(CountdownPhraseTest, SampleTable) {
    struct Row {
        double remaining;
        const char* phrases[5];
    };
    const Row rows[] = {
        {3700, {"1h", "1h", "in 1h 2m", "1h 2m left", "1h 2m"}},
        {90, {"2m", "2m", "in 2m", "2m left", "2m"}},
        {59.6, {"1m", "1m", "in 1m", "1m left", "1m"}},
        {30, {"30s", "30s", "in 30s", "30s left", "30s"}},
        {0, {"Now", "Now", "Now", "Ended", "Ended"}},
        {-30, {"Now", "Now", "Now", "Ended", "Ended"}},
        {-125, {"Now", "-2m", "Started 2m ago", "Ended", "Ended"}},
    };
    for (const Row& row : rows) {
        for (int column = 0; column < 5; ++column) {
            const Column& c = kColumns[column];
            EXPECT_EQ(countdownPhrase(row.remaining, c.style, c.freezes, c.ending), row.phrases[column])
                << "remaining " << row.remaining << ", column " << column;
        }
    }
}

TEST(CountdownPhraseTest, RoundsUpToWholeMinutesOnlyAboveAMinute) {
    EXPECT_EQ(countdownPhrase(61, Density::regular, false, false), "in 2m");
    EXPECT_EQ(countdownPhrase(60, Density::regular, false, false), "in 1m");
    EXPECT_EQ(countdownPhrase(45, Density::regular, false, true), "45s left");
}

TEST(CountdownPhraseTest, StartedGraceEndsAtExactlyFortyFiveSeconds) {
    EXPECT_EQ(countdownPhrase(-44.9, Density::regular, false, false), "Now");
    EXPECT_EQ(countdownPhrase(-45, Density::regular, false, false), "Started 45s ago");
    EXPECT_EQ(countdownPhrase(-45, Density::compact, false, false), "-45s");
}

TEST(CountdownPhraseTest, EndingUsesTheRegularDurationEvenWhenCompact) {
    EXPECT_EQ(countdownPhrase(3700, Density::compact, false, true), "1h 2m");
    EXPECT_EQ(countdownPhrase(3700, Density::compact, false, false), "1h");
}

TEST(CountdownPhraseTest, NotANumberCountsAsTheTarget) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(countdownPhrase(nan, Density::regular, false, false), "Now");
    EXPECT_EQ(countdownPhrase(nan, Density::regular, false, true), "Ended");
}

}  // namespace countdown_phrase_test
}  // namespace nimbril
