#include "app/platform/system_events/day_watch.h"

#include "app/platform/manual_scheduler.h"
#include "tests/platform/system_events_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace nimbril {
namespace day_watch_test {

using testing::CurrentZone;
using testing::utc;

// A day watch over a manual clock that notes the time of each announcement.
class DayWatchTest : public ::testing::Test {
protected:
    void startAt(double instant) {
        clock.set(instant);
        watch.start();
    }

    ManualClock clock;
    ManualScheduler scheduler{clock};
    std::vector<double> announced;
    DayWatch watch{clock, scheduler, [this] { announced.push_back(clock.now()); }};
};

struct Midnights {
    const char* zone;
    double start;
    std::vector<double> midnights;  // the next three, as instants
};

void PrintTo(const Midnights& c, std::ostream* out) { *out << c.zone; }

class LocalMidnights : public DayWatchTest, public ::testing::WithParamInterface<Midnights> {};

TEST_P(LocalMidnights, EachDayIsAnnouncedOnceAtItsFirstMoment) {
    CurrentZone zone(GetParam().zone);
    startAt(GetParam().start);
    EXPECT_TRUE(announced.empty()) << "starting announces nothing";
    scheduler.advance(GetParam().midnights.back() + 3600 - GetParam().start);
    EXPECT_EQ(announced, GetParam().midnights);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalMidnights,
    ::testing::Values(
        // Spring forward: the day of 2026-03-29 has 23 hours.
        Midnights{
            "Europe/Berlin", utc(2026, 3, 28, 12), {utc(2026, 3, 28, 23), utc(2026, 3, 29, 22), utc(2026, 3, 30, 22)}},
        // Fall back: the day of 2026-10-25 has 25 hours.
        Midnights{"Europe/Berlin",
                  utc(2026, 10, 24, 12),
                  {utc(2026, 10, 24, 22), utc(2026, 10, 25, 23), utc(2026, 10, 26, 23)}},
        // Havana skips midnight itself on 2026-03-08: that day begins at 01:00.
        Midnights{"America/Havana", utc(2026, 3, 7, 12), {utc(2026, 3, 8, 5), utc(2026, 3, 9, 4), utc(2026, 3, 10, 4)}},
        // Havana goes back from 01:00 to midnight on 2026-11-01: that day begins at the first midnight.
        Midnights{
            "America/Havana", utc(2026, 10, 31, 12), {utc(2026, 11, 1, 4), utc(2026, 11, 2, 5), utc(2026, 11, 3, 5)}},
        // So do the Azores on 2026-10-25, going back from 01:00 to midnight.
        Midnights{"Atlantic/Azores",
                  utc(2026, 10, 24, 12),
                  {utc(2026, 10, 25, 0), utc(2026, 10, 26, 1), utc(2026, 10, 27, 1)}},
        Midnights{"UTC", utc(2026, 3, 7, 12), {utc(2026, 3, 8), utc(2026, 3, 9), utc(2026, 3, 10)}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct Move {
    const char* name;
    double clockAfter;        // where the clock stands at the check
    const char* zoneAfter;    // the zone at the check
    bool announcedAtCheck;    // the check itself announces a new day
    double nextAnnouncement;  // the first midnight after the check
};

void PrintTo(const Move& c, std::ostream* out) { *out << c.name; }

class DayMoves : public DayWatchTest, public ::testing::WithParamInterface<Move> {};

TEST_P(DayMoves, ACheckAnnouncesAMovedDayOnceAndWaitsForTheRightMidnight) {
    CurrentZone zone("UTC");
    startAt(utc(2026, 5, 10, 20));
    // The clock moves or the zone changes without the scheduler running: a jump, or a sleep.
    clock.set(GetParam().clockAfter);
    CurrentZone::set(GetParam().zoneAfter);
    watch.recheck();
    EXPECT_EQ(announced.size(), GetParam().announcedAtCheck ? 1u : 0u);
    announced.clear();

    scheduler.runDue();
    EXPECT_TRUE(announced.empty()) << "a midnight missed while asleep is not announced again";
    scheduler.advance(GetParam().nextAnnouncement - clock.now() - 1);
    EXPECT_TRUE(announced.empty()) << "never early";
    scheduler.advance(1);
    EXPECT_EQ(announced, std::vector<double>{GetParam().nextAnnouncement});
}

INSTANTIATE_TEST_SUITE_P(
    Checks, DayMoves,
    ::testing::Values(
        Move{"clock set past midnight", utc(2026, 5, 11, 1), "UTC", true, utc(2026, 5, 12)},
        Move{"clock set back a day", utc(2026, 5, 9, 23), "UTC", true, utc(2026, 5, 10)},
        Move{"clock set within the day", utc(2026, 5, 10, 23, 30), "UTC", false, utc(2026, 5, 11)},
        Move{"asleep over midnight", utc(2026, 5, 11, 6), "UTC", true, utc(2026, 5, 12)},
        Move{"a zone already in tomorrow", utc(2026, 5, 10, 20), "Asia/Tokyo", true, utc(2026, 5, 11, 15)},
        Move{"a zone still in today", utc(2026, 5, 10, 20), "America/New_York", false, utc(2026, 5, 11, 4)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DayWatchTest, AMidnightDueDuringSleepThatFiresBeforeTheWakeIsAnnouncedOnce) {
    CurrentZone zone("UTC");
    startAt(utc(2026, 5, 10, 20));
    clock.set(utc(2026, 5, 11, 6));
    scheduler.runDue();
    watch.recheck();
    EXPECT_EQ(announced, std::vector<double>{utc(2026, 5, 11, 6)});
}

TEST_F(DayWatchTest, StoppedItAnnouncesNothing) {
    CurrentZone zone("UTC");
    startAt(utc(2026, 5, 10, 20));
    watch.stop();
    scheduler.advance(3 * 86400);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace day_watch_test
}  // namespace nimbril
