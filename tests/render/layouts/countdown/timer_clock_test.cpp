#include "app/render/layouts/countdown/timer_clock.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace timer_clock_test {

TEST(TimerClockTest, DigitsOfTheSecondsLeft) {
    struct Case {
        double left;
        const char* digits;
    };
    const Case cases[] = {
        {25 * 60, "25:00"}, {3600, "1:00:00"},
        {0.02, "0:00"},     {-4, "0:00"},
        {59.06, "1:00"},    {59.04, "0:59"},
        {45, "0:45"},       {3661.5, "1:01:02"},
        {0, "0:00"},        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(timerClockText(c.left), c.digits) << "left " << c.left;
}

TEST(TimerClockTest, AHugeTimeLeftStillGivesDigits) {
    EXPECT_FALSE(timerClockText(std::numeric_limits<double>::infinity()).empty());
    EXPECT_FALSE(timerClockText(1e300).empty());
}

void expectDates(const std::vector<double>& dates, const std::vector<double>& expected) {
    ASSERT_EQ(dates.size(), expected.size());
    for (std::size_t i = 0; i < dates.size(); ++i) EXPECT_NEAR(dates[i], expected[i], 1e-6) << "entry " << i;
}

TEST(TimerCadenceTest, WakesOnEachWholeSecondLeftAndEndsAtTheTarget) {
    const double target = 1781000000;
    const TimerCadence cadence{target};
    const double start = target - 2.3;
    expectDates(cadence.entries(start, TimelineMode::normal, 100), {start, start + 0.3, start + 1.3, start + 2.3});
}

TEST(TimerCadenceTest, AWholeSecondWaitsAFullSecond) {
    const TimerCadence cadence{1000};
    expectDates(cadence.entries(997, TimelineMode::normal, 100), {997, 998, 999, 1000});
}

TEST(TimerCadenceTest, LowFrequencyStepsAMinuteAtMost) {
    const double target = 1781000000;
    const TimerCadence cadence{target};
    const double start = target - 150;
    expectDates(cadence.entries(start, TimelineMode::lowFrequency, 100), {start, start + 60, start + 120, start + 150});
}

TEST(TimerCadenceTest, NothingFollowsAPassedOrUnreachableTarget) {
    for (const TimelineMode mode : {TimelineMode::normal, TimelineMode::lowFrequency}) {
        EXPECT_EQ(TimerCadence{100}.next(100, mode), std::nullopt);
        EXPECT_EQ(TimerCadence{100}.next(150, mode), std::nullopt);
        EXPECT_EQ(TimerCadence{std::numeric_limits<double>::infinity()}.next(100, mode), std::nullopt);
        EXPECT_EQ(TimerCadence{std::numeric_limits<double>::quiet_NaN()}.next(100, mode), std::nullopt);
    }
}

TEST(TimerCadenceTest, ATargetYearsAwayStillWakesEverySecond) {
    const double target = 1781000000 + 40.0 * 365 * 86400;
    const auto next = TimerCadence{target}.next(1781000000.25, TimelineMode::normal);
    ASSERT_TRUE(next);
    EXPECT_NEAR(*next - 1781000000.25, 0.75, 1e-3);
}

}  // namespace timer_clock_test
}  // namespace nimbril
