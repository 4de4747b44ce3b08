#include "app/design/motion.h"

#include "app/design/settling_times.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace motion_test {

TEST(MotionTest, SpringStartsAtRestAndEndsAtItsTarget) {
    for (const MotionToken& token : Motion::all) {
        if (token.kind != MotionCurveKind::Spring) continue;
        EXPECT_DOUBLE_EQ(springPosition(0, token.response, token.damping), 0) << token.name;
        const double settle = springSettlingTime(token.response, token.damping);
        EXPECT_NEAR(springPosition(settle, token.response, token.damping), 1, kSpringSettleTolerance) << token.name;
        EXPECT_NEAR(springPosition(kSpringLongestSettle, token.response, token.damping), 1, 1e-9) << token.name;
    }
}

TEST(MotionTest, SettlingTimeIsTheLastMomentOutsideTheTolerance) {
    struct Case {
        MotionToken token;
        double atLeast;
        double atMost;
    };
    // A critically damped spring of response 0.5 is within a thousandth after (1 + ωt)e^(-ωt)
    // falls below it: ωt ≈ 9.23, t ≈ 0.735 s.
    const Case cases[] = {
        {Motion::number, 0.72, 0.75},
        {Motion::resize, 0.50, 0.53},
        {Motion::expand, 0.3, 0.6},
        {Motion::press, 0.3, 0.9},
    };
    for (const Case& c : cases) {
        const double settle = springSettlingTime(c.token.response, c.token.damping);
        EXPECT_GE(settle, c.atLeast) << c.token.name;
        EXPECT_LE(settle, c.atMost) << c.token.name;
        // Just before, it was still outside: the duration is not padded.
        EXPECT_GT(std::abs(1 - springPosition(settle - 0.002, c.token.response, c.token.damping)),
                  kSpringSettleTolerance)
            << c.token.name;
    }
}

TEST(MotionTest, UnderdampedSpringsOvershootAndCriticalOnesDoNot) {
    double highest = 0;
    for (double t = 0; t < 1; t += 0.001) highest = std::max(highest, springPosition(t, 0.22, 0.55));
    EXPECT_GT(highest, 1.1);  // the press spring bounces

    double previous = 0;
    for (double t = 0.001; t < 1; t += 0.001) {
        const double now = springPosition(t, 0.5, 1.0);
        EXPECT_GE(now, previous) << t;
        EXPECT_LE(now, 1) << t;
        previous = now;
    }
}

TEST(MotionTest, UnusableSpringsJumpToTheirTargetWithoutRunning) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double response;
        double damping;
    };
    const Case cases[] = {{0, 1}, {-1, 1}, {nan, 1}, {infinity, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(springPosition(0.1, c.response, c.damping), 1) << c.response;
        EXPECT_EQ(springSettlingTime(c.response, c.damping), 0) << c.response;
    }
    // Damping outside its range is held within it, so the spring still settles in time.
    EXPECT_LE(springSettlingTime(0.3, 0), kSpringLongestSettle);
    EXPECT_NEAR(springPosition(kSpringLongestSettle, 0.3, nan), 1, 1e-6);
    EXPECT_NEAR(springPosition(kSpringLongestSettle, 0.3, 50), 1, 0.01);
    EXPECT_LE(springSettlingTime(0.3, 50), kSpringLongestSettle);
}

TEST(MotionTest, EasedTokensRunForTheirDuration) {
    EXPECT_DOUBLE_EQ(durationSeconds(Motion::reduced), 0.2);
    EXPECT_DOUBLE_EQ(durationSeconds(Motion::hover), 0.12);
    EXPECT_DOUBLE_EQ(durationSeconds(Motion::stateChange), 0.25);
    EXPECT_DOUBLE_EQ(durationSeconds(Motion::row), springSettlingTime(0.3, 0.9));
    EXPECT_EQ(Motion::named("peek")->response, 0.42);
    EXPECT_FALSE(Motion::named("bounce"));
}

// Counts the walks of the table under test and answers response + damping, so a test can
// tell a kept answer from a fresh one.
int countedWalks = 0;
double countingWalk(double response, double damping) {
    ++countedWalks;
    return response + damping;
}

TEST(SettlingTimesTest, EachSpringIsWorkedOutOnItsFirstReadOnly) {
    countedWalks = 0;
    SettlingTimes times(countingWalk);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double response;
        double damping;
        bool isNew;
    };
    const Case cases[] = {
        {0.3, 0.9, true},  {0.3, 0.9, false}, {0.5, 1.0, true},  {0.3, 0.9, false}, {0.9, 0.3, true},
        {0.5, 1.0, false}, {nan, 1.0, true},  {nan, 1.0, false}, {0.3, 0.91, true}, {0.9, 0.3, false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        if (c.isNew) ++expected;
        const double seconds = times.of(c.response, c.damping);
        EXPECT_EQ(countedWalks, expected) << c.response << " " << c.damping;
        if (!std::isnan(c.response)) {
            EXPECT_DOUBLE_EQ(seconds, c.response + c.damping);
        }
    }
}

TEST(SettlingTimesTest, BeyondTheKeptSpringsEachReadWalksAgain) {
    countedWalks = 0;
    SettlingTimes times(countingWalk);
    for (std::size_t i = 0; i < SettlingTimes::kMostKept; ++i) times.of(1.0 + double(i), 1);
    ASSERT_EQ(countedWalks, int(SettlingTimes::kMostKept));
    times.of(1.0, 1);
    EXPECT_EQ(countedWalks, int(SettlingTimes::kMostKept)) << "a kept spring is not walked again";
    times.of(1000, 1);
    times.of(1000, 1);
    EXPECT_EQ(countedWalks, int(SettlingTimes::kMostKept) + 2) << "an extra spring is walked on every read";
    EXPECT_DOUBLE_EQ(times.of(1000, 1), 1001);
}

TEST(SettlingTimesTest, TheSharedTableAnswersAsTheWalkDoes) {
    for (const MotionToken& token : Motion::all) {
        if (token.kind != MotionCurveKind::Spring) continue;
        EXPECT_DOUBLE_EQ(SettlingTimes::shared().of(token.response, token.damping),
                         springSettlingTime(token.response, token.damping))
            << token.name;
        EXPECT_DOUBLE_EQ(durationSeconds(token), springSettlingTime(token.response, token.damping)) << token.name;
    }
    const std::size_t walks = springSettlingWalks();
    for (int i = 0; i < 100; ++i) {
        for (const MotionToken& token : Motion::all) durationSeconds(token);
    }
    EXPECT_EQ(springSettlingWalks(), walks);
}

}  // namespace motion_test
}  // namespace nimbril
