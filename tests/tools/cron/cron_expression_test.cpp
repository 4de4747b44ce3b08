#include "app/tools/cron/cron_expression.h"

#include <gtest/gtest.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nimbril {
namespace cron_expression_test {

std::set<int> range(int low, int high, int step = 1) {
    std::set<int> values;
    for (int v = low; v <= high; v += step) values.insert(v);
    return values;
}

CronExpression expression(std::set<int> minutes, std::set<int> hours, std::set<int> days, std::set<int> months,
                          std::set<int> weekdays, bool byDay, bool byWeekday) {
    CronExpression e;
    e.minutes = std::move(minutes);
    e.hours = std::move(hours);
    e.daysOfMonth = std::move(days);
    e.months = std::move(months);
    e.daysOfWeek = std::move(weekdays);
    e.restrictsDayOfMonth = byDay;
    e.restrictsDayOfWeek = byWeekday;
    return e;
}

const CronExpression kEveryMinute =
    expression(range(0, 59), range(0, 23), range(1, 31), range(1, 12), range(0, 6), false, false);
const CronExpression kMidnight = expression({0}, {0}, range(1, 31), range(1, 12), range(0, 6), false, false);

struct ReadCase {
    const char* name;
    std::string text;
    CronExpression expected;
};

class CronReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CronReads, TheFieldsAllowTheirValues) {
    const auto parsed = CronExpression::parse(GetParam().text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(parsed.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CronReads,
    ::testing::Values(
        ReadCase{"office_hours", "*/15 9-17 * * 1-5",
                 expression({0, 15, 30, 45}, range(9, 17), range(1, 31), range(1, 12), range(1, 5), false, true)},
        ReadCase{"macro_any_case_with_blanks", "  @DAILY \n", kMidnight},
        ReadCase{"question_marks", "? ? ? ? ?", kEveryMinute},
        ReadCase{"line_breaks_split_fields", "0\n0\t*  * *", kMidnight},
        ReadCase{"seven_is_sunday", "0 0 * * 7", expression({0}, {0}, range(1, 31), range(1, 12), {0}, false, true)},
        ReadCase{"friday_to_seven", "0 0 * * 5-7",
                 expression({0}, {0}, range(1, 31), range(1, 12), {0, 5, 6}, false, true)},
        ReadCase{"every_second_weekday", "0 0 * * */2",
                 expression({0}, {0}, range(1, 31), range(1, 12), {0, 2, 4, 6}, false, true)},
        ReadCase{"weekday_names", "0 0 * * MON-fri",
                 expression({0}, {0}, range(1, 31), range(1, 12), range(1, 5), false, true)},
        ReadCase{"month_names", "0 0 * JAN,jul *",
                 expression({0}, {0}, range(1, 31), {1, 7}, range(0, 6), false, false)},
        ReadCase{"start_with_step", "5/15 * * * *",
                 expression({5, 20, 35, 50}, range(0, 23), range(1, 31), range(1, 12), range(0, 6), false, false)},
        ReadCase{"range_with_step_and_list", "1-10/3,30 * * * *",
                 expression({1, 4, 7, 10, 30}, range(0, 23), range(1, 31), range(1, 12), range(0, 6), false, false)},
        ReadCase{"step_of_one_restricts", "0 0 */1 * 5",
                 expression({0}, {0}, range(1, 31), range(1, 12), {5}, true, true)},
        ReadCase{"signed_numbers", "+5 0 * * *",
                 expression({5}, {0}, range(1, 31), range(1, 12), range(0, 6), false, false)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CronExpression, RebootHasNoValues) {
    const auto parsed = CronExpression::parse("@Reboot");
    ASSERT_TRUE(parsed.ok());
    CronExpression reboot;
    reboot.isReboot = true;
    EXPECT_EQ(parsed.value(), reboot);
    UErrorCode status = U_ZERO_ERROR;
    const icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), icu::Locale::getUS(), status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_TRUE(parsed.value().nextRuns(0, 5, calendar).empty());
}

struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
};

class CronRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CronRefuses, WithASentence) {
    const auto parsed = CronExpression::parse(GetParam().text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CronRefuses,
    ::testing::Values(
        RefusalCase{"unknown_macro", " @every 5m ",
                    "@every 5m isn’t a cron macro. Try @hourly, @daily, @weekly, @monthly or @yearly."},
        RefusalCase{"six_fields", "0 0 * * * *",
                    "This has 6 fields. Standard cron has 5 (minute hour day month weekday); remove the seconds or "
                    "year field."},
        RefusalCase{"seven_fields", "0 0 0 * * * 2026",
                    "This has 7 fields. Standard cron has 5 (minute hour day month weekday); remove the seconds or "
                    "year field."},
        RefusalCase{"space_after_a_comma", "1, 2 * * * *",
                    "This has 6 fields. Standard cron has 5 (minute hour day month weekday); remove the seconds or "
                    "year field."},
        RefusalCase{"three_fields", "0 0 *", "Cron needs 5 fields (minute hour day month weekday); this has 3."},
        RefusalCase{"empty", "", "Cron needs 5 fields (minute hour day month weekday); this has 0."},
        RefusalCase{"weekday_eight", "0 0 * * 8", "The day of week must be 0–6; 8 is out of range."},
        RefusalCase{"minute_sixty", "60 * * * *", "The minute must be 0–59; 60 is out of range."},
        RefusalCase{"minute_minus_five", "-5 * * * *", "The minute must be 0–59; -5 is out of range."},
        RefusalCase{"day_zero", "0 0 0 * *", "The day of month must be 1–31; 0 is out of range."},
        RefusalCase{"huge_number", "99999999999999999999999 * * * *",
                    "The minute must be 0–59; 99999999999999999999999 is out of range."},
        RefusalCase{"minus_range_is_unreadable", "-5-7 * * * *", "Couldn’t read “-5-7” in the minute field."},
        RefusalCase{"full_weekday_name", "0 0 * * monday", "Couldn’t read “monday” in the day of week field."},
        RefusalCase{"backwards_weekdays", "0 0 * * fri-sun",
                    "fri-sun in the day of week field runs backwards; write it as 0-5?"},
        RefusalCase{"backwards_minutes", "5-1 * * * *", "5-1 in the minute field runs backwards; write it as 1-5?"},
        RefusalCase{"empty_item", "1,,2 * * * *", "The minute field has an empty item between commas."},
        RefusalCase{"trailing_comma", "1,2, * * * *", "The minute field has an empty item between commas."},
        RefusalCase{"step_zero", "*/0 * * * *", "A step of 0 in the minute field never moves forward."},
        RefusalCase{"step_negative", "*/-3 * * * *", "A step of 0 in the minute field never moves forward."},
        RefusalCase{"step_missing", "*/ * * * *", "The step in “” (minute) must be a number."},
        RefusalCase{"step_word", "0 */x * * *", "The step in “x” (hour) must be a number."},
        RefusalCase{"two_steps", "1/2/3 * * * *", "Couldn’t read “1/2/3” in the minute field."},
        RefusalCase{"last_day", "0 0 L * *", "Couldn’t read “L” in the day of month field."},
        RefusalCase{"nearest_weekday", "0 0 15W * *", "Couldn’t read “15W” in the day of month field."},
        RefusalCase{"nth_weekday", "0 0 * * 5#3", "Couldn’t read “5#3” in the day of week field."},
        RefusalCase{"open_range", "0 0 * 3- *", "Couldn’t read “” in the month field."}),
    [](const auto& info) { return std::string(info.param.name); });

// Seconds since 1970 of a UTC wall time.
double utc(int year, int month, int day, int hour = 0, int minute = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return static_cast<double>(timegm(&tm));
}

struct RunsCase {
    const char* name;
    std::string text;
    const char* zone;
    double after;
    int count;
    std::vector<double> expected;
};

class CronRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(CronRuns, AreTheNextWallTimes) {
    const RunsCase& c = GetParam();
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(c.zone));
    ASSERT_NE(*zone, icu::TimeZone::getUnknown()) << c.zone;
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(*zone, icu::Locale::getUS(), status);
    ASSERT_TRUE(U_SUCCESS(status));
    calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    const auto parsed = CronExpression::parse(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(parsed.value().nextRuns(c.after, c.count, calendar), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CronRuns,
    ::testing::Values(
        RunsCase{"either_day_field",
                 "0 0 13 * 5",
                 "UTC",
                 utc(2026, 1, 1),
                 5,
                 {utc(2026, 1, 2), utc(2026, 1, 9), utc(2026, 1, 13), utc(2026, 1, 16), utc(2026, 1, 23)}},
        RunsCase{"fridays_only", "0 0 * * 5", "UTC", utc(2026, 1, 1), 2, {utc(2026, 1, 2), utc(2026, 1, 9)}},
        RunsCase{"step_one_restricts_the_day",
                 "0 0 */1 * 5",
                 "UTC",
                 utc(2026, 1, 1),
                 3,
                 {utc(2026, 1, 2), utc(2026, 1, 3), utc(2026, 1, 4)}},
        RunsCase{"leap_day_two_years_ahead", "0 0 29 2 *", "UTC", utc(2026, 3, 1), 5, {utc(2028, 2, 29)}},
        RunsCase{"no_thirtieth_of_february", "0 0 30 2 *", "UTC", utc(2026, 1, 1), 5, {}},
        RunsCase{"no_thirty_first_of_april", "0 0 31 4 *", "UTC", utc(2026, 1, 1), 5, {}},
        RunsCase{"mondays_in_february_do_run",
                 "0 0 31 2 1",
                 "UTC",
                 utc(2026, 1, 31, 12),
                 2,
                 {utc(2026, 2, 2), utc(2026, 2, 9)}},
        RunsCase{"a_run_at_the_start_is_skipped",
                 "0 0 * * *",
                 "UTC",
                 utc(2026, 1, 1),
                 2,
                 {utc(2026, 1, 2), utc(2026, 1, 3)}},
        RunsCase{"later_the_same_day",
                 "*/15 9-17 * * 1-5",
                 "UTC",
                 utc(2026, 1, 2, 17, 40),
                 2,
                 {utc(2026, 1, 2, 17, 45), utc(2026, 1, 5, 9)}},
        RunsCase{"wall_clock_of_the_zone",
                 "0 9 * * *",
                 "America/New_York",
                 utc(2026, 1, 1),
                 2,
                 {utc(2026, 1, 1, 14), utc(2026, 1, 2, 14)}},
        // Clocks jump from 2:00 to 3:00 on 29 March 2026 in Berlin: that day has no 2:30.
        RunsCase{"skipped_hour_has_no_run",
                 "30 2 * * *",
                 "Europe/Berlin",
                 utc(2026, 3, 28),
                 2,
                 {utc(2026, 3, 28, 1, 30), utc(2026, 3, 30, 0, 30)}},
        // Clocks fall back from 3:00 to 2:00 on 25 October 2026: 2:30 comes twice, runs once.
        RunsCase{"repeated_hour_runs_once",
                 "30 2 * * *",
                 "Europe/Berlin",
                 utc(2026, 10, 24),
                 3,
                 {utc(2026, 10, 24, 0, 30), utc(2026, 10, 25, 0, 30), utc(2026, 10, 26, 1, 30)}},
        RunsCase{"count_zero", "* * * * *", "UTC", utc(2026, 1, 1), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace cron_expression_test
}  // namespace nimbril
