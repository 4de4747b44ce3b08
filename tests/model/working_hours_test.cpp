#include "app/model/working_hours.h"

#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/calendar.h>

#include "app/base/icu_calendar.h"

namespace nimbril {
namespace working_hours_test {

// New York: weekends are Saturday and Sunday; clocks jump 02:00 -> 03:00 on 2026-03-08 and
// fall back 02:00 -> 01:00 on 2026-11-01.
class WorkingHoursTest : public ::testing::Test {
protected:
    std::unique_ptr<icu::Calendar> calendar = makeCalendar("America/New_York", "en_US");

    // Wall-clock time in New York as seconds since 1970 (the earlier of a repeated time).
    double at(int year, int month, int day, int hour, int minute) const {
        std::unique_ptr<icu::Calendar> c(calendar->clone());
        c->clear();
        c->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        c->set(year, month - 1, day, hour, minute, 0);
        UErrorCode status = U_ZERO_ERROR;
        const double ms = c->getTime(status);
        EXPECT_TRUE(U_SUCCESS(status));
        return ms / 1000;
    }
};

TEST_F(WorkingHoursTest, AllowsFollowsTheWindow) {
    ASSERT_NE(calendar, nullptr);
    struct Case {
        const char* what;
        WorkingHours hours;
        int day;  // March 2026: 6 Friday, 7 Saturday, 9 Monday, 10 Tuesday
        int hour;
        int minute;
        bool allowed;
    };
    const WorkingHours office{true, 540, 1080, true};
    const WorkingHours night{true, 1320, 360, false};
    const WorkingHours wholeWeekdays{true, 600, 600, true};
    const WorkingHours fridayLate{true, 1320, 120, true};
    const Case cases[] = {
        {"disabled on a Saturday night", WorkingHours{}, 7, 3, 0, true},
        {"08:59 before opening", office, 10, 8, 59, false},
        {"09:00 opening minute", office, 10, 9, 0, true},
        {"17:59 last minute", office, 10, 17, 59, true},
        {"18:00 closed", office, 10, 18, 0, false},
        {"Saturday inside the hours", office, 7, 10, 0, false},
        {"start equals end on a Monday", wholeWeekdays, 9, 3, 0, true},
        {"start equals end on a Friday night", wholeWeekdays, 6, 23, 59, true},
        {"start equals end on a Saturday", wholeWeekdays, 7, 12, 0, false},
        {"22:00-06:00 at 23:30", night, 10, 23, 30, true},
        {"22:00-06:00 at 05:59", night, 10, 5, 59, true},
        {"22:00-06:00 at 06:00", night, 10, 6, 0, false},
        {"22:00-06:00 at 12:00", night, 10, 12, 0, false},
        {"Friday 23:00 in a late window", fridayLate, 6, 23, 0, true},
        {"after midnight belongs to Saturday", fridayLate, 7, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hours.allows(at(2026, 3, c.day, c.hour, c.minute), *calendar), c.allowed) << c.what;
}

TEST_F(WorkingHoursTest, SecondsAreIgnored) {
    const WorkingHours office{true, 540, 1080, false};
    EXPECT_TRUE(office.allows(at(2026, 3, 10, 17, 59) + 59.9, *calendar));
    EXPECT_FALSE(office.allows(at(2026, 3, 10, 8, 59) + 59.9, *calendar));
}

TEST_F(WorkingHoursTest, NextAllowedFindsTheOpeningMinute) {
    struct Case {
        const char* what;
        WorkingHours hours;
        double from;
        double expected;
    };
    const WorkingHours office{true, 540, 1080, true};
    const Case cases[] = {
        {"disabled returns its argument", WorkingHours{}, at(2026, 3, 7, 10, 0) + 0.5, at(2026, 3, 7, 10, 0) + 0.5},
        {"inside returns its argument", office, at(2026, 3, 10, 12, 34), at(2026, 3, 10, 12, 34)},
        {"Saturday to Monday", office, at(2026, 3, 7, 10, 0), at(2026, 3, 9, 9, 0)},
        {"Tuesday morning", office, at(2026, 3, 10, 7, 0), at(2026, 3, 10, 9, 0)},
        {"Tuesday evening", office, at(2026, 3, 10, 19, 0), at(2026, 3, 11, 9, 0)},
        {"Friday evening", office, at(2026, 3, 6, 18, 0), at(2026, 3, 9, 9, 0)},
        {"late window after Friday midnight opens Monday night", WorkingHours{true, 1320, 120, true},
         at(2026, 3, 7, 1, 0), at(2026, 3, 9, 22, 0)},
        {"start in the skipped hour opens when the clocks resume", WorkingHours{true, 150, 1080, false},
         at(2026, 3, 8, 0, 0), at(2026, 3, 8, 3, 0)},
        {"start in the repeated hour takes the first one", WorkingHours{true, 90, 1080, false}, at(2026, 11, 1, 0, 0),
         at(2026, 11, 1, 1, 30)},
        {"a start outside the day never opens", WorkingHours{true, 2000, 1080, false}, at(2026, 3, 10, 19, 0),
         at(2026, 3, 10, 19, 0)},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.hours.nextAllowed(c.from, *calendar), c.expected) << c.what;
    // The repeated hour: the first 01:30 is still daylight time (UTC-4).
    EXPECT_DOUBLE_EQ(at(2026, 11, 1, 1, 30), 1793511000.0);
}

TEST_F(WorkingHoursTest, NotFiniteDatesAreReturnedUnchanged) {
    const WorkingHours office{true, 540, 1080, false};
    const double infinite = std::numeric_limits<double>::infinity();
    EXPECT_EQ(office.nextAllowed(infinite, *calendar), infinite);
    EXPECT_TRUE(std::isnan(office.nextAllowed(std::nan(""), *calendar)));
}

TEST(WorkingHoursJson, RoundTripsAndRequiresEveryMember) {
    const WorkingHours hours{true, 1320, 360, false};
    EXPECT_EQ(toJson(hours), nlohmann::json::parse(R"({"enabled":true,"start":1320,"end":360,"weekdaysOnly":false})"));
    EXPECT_EQ(decodeWorkingHours(encodeWorkingHours(hours)), hours);

    const char* invalid[] = {
        R"({"enabled": true, "start": 540, "end": 1080})",
        R"({"enabled": 1, "start": 540, "end": 1080, "weekdaysOnly": true})",
        R"({"enabled": true, "start": "540", "end": 1080, "weekdaysOnly": true})",
        R"({"enabled": true, "start": 540.5, "end": 1080, "weekdaysOnly": true})",
        R"({"enabled": true, "start": 99999999999, "end": 1080, "weekdaysOnly": true})",
        R"([true, 540, 1080, true])",
        "not json",
        "",
    };
    for (const char* text : invalid) EXPECT_FALSE(decodeWorkingHours(text).has_value()) << text;
}

}  // namespace working_hours_test
}  // namespace nimbril
