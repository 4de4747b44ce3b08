#include "app/render/components/relative_time.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/render/components/periodic_schedule.h"

namespace nimbril {
namespace render_relative_time_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(RelativeTimeTest, PhrasesByElapsedTime) {
    struct Case {
        double elapsed;
        const char* phrase;
    };
    const Case cases[] = {
        {0, "just now"},
        {44.9, "just now"},
        {45, "45s ago"},
        {59.4, "59s ago"},
        {59.6, "1m ago"},
        {119, "1m ago"},
        {120, "2m ago"},
        {3599, "59m ago"},
        {3600, "1h ago"},
        {5400, "1h ago"},
        {86399, "23h ago"},
        {86400, "1d ago"},
        {-30, "just now"},
        {-kInfinity, "just now"},
        // Spans no clock can produce still give a text, not a number cast out of range.
        {kInfinity, "\xE2\x80\x94"},
        {1e300, "\xE2\x80\x94"},
        {kNaN, "\xE2\x80\x94"},
    };
    for (const Case& c : cases) EXPECT_EQ(relativeTimePhrase(c.elapsed), c.phrase) << c.elapsed;
}

TEST(RelativeTimeTest, ThePrefixComesFirstUnchanged) {
    const double date = 1781000000;
    EXPECT_EQ(relativeTimeText("Updated ", date, date + 10), "Updated just now");
    EXPECT_EQ(relativeTimeText("Updated ", date, date + 600), "Updated 10m ago");
    EXPECT_EQ(relativeTimeText("", date, date + 7200), "2h ago");
    EXPECT_EQ(relativeTimeText("Seen", date, date - 600), "Seenjust now");
}

TEST(PeriodicScheduleTest, UpdatesStandAtTheStartAndEveryIntervalAfter) {
    const double start = 1000;
    struct Case {
        double now;
        double current;
        double next;
    };
    const Case cases[] = {
        {1000, 1000, 1060},
        {1059.9, 1000, 1060},
        {1060, 1060, 1120},
        {1130, 1120, 1180},
        // Before the start the first update is in force and is the next one too.
        {900, 1000, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PeriodicSchedule::current(start, 60, c.now), c.current) << c.now;
        EXPECT_DOUBLE_EQ(PeriodicSchedule::next(start, 60, c.now), c.next) << c.now;
    }
}

TEST(PeriodicScheduleTest, IrregularSchedulesHaveOnlyTheirStart) {
    struct Case {
        double start;
        double interval;
        double now;
    };
    const Case cases[] = {
        {1000, 0, 2000},  {1000, -60, 2000}, {1000, kNaN, 2000},    {1000, kInfinity, 2000},
        {kNaN, 60, 2000}, {1000, 60, kNaN},  {1000, 60, kInfinity},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(std::isnan(PeriodicSchedule::next(c.start, c.interval, c.now))) << c.start << " " << c.interval;
    }
    EXPECT_DOUBLE_EQ(PeriodicSchedule::current(1000, 0, 2000), 1000);
    EXPECT_TRUE(std::isnan(PeriodicSchedule::current(kNaN, 60, 2000)));
}

TEST(PeriodicScheduleTest, TheNextUpdateIsAlwaysLaterThanNow) {
    // Far from the start an interval is lost in rounding; there is then no next update rather
    // than one in the past that a timer would fire again at once.
    const double start = -1e300;
    const double next = PeriodicSchedule::next(start, 60, 1781000000);
    EXPECT_TRUE(std::isnan(next) || next > 1781000000);
    for (const double now : {0.5, 59.999999, 60.0, 1e9 + 0.1}) {
        EXPECT_GT(PeriodicSchedule::next(0, 60, now), now) << now;
        EXPECT_LE(PeriodicSchedule::current(0, 60, now), now) << now;
    }
}

}  // namespace render_relative_time_test
}  // namespace nimbril
