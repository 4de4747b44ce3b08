#include "app/tools/cron/cron_tool.h"

#include <gtest/gtest.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/clock.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/cron/cron_explanation.h"
#include "app/tools/cron/cron_expression.h"
#include "tests/support/builtin_tools_rig.h"

namespace nimbril {
namespace cron_tool_test {

struct SentenceCase {
    const char* text;
    const char* sentence;
    const char* locale = "en_US";
};

class CronSentences : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(CronSentences, SayWhenItRuns) {
    const auto parsed = CronExpression::parse(GetParam().text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(CronExplanation::sentence(parsed.value(), GetParam().locale), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CronSentences,
    ::testing::Values(
        SentenceCase{"* * * * *", "Every minute"}, SentenceCase{"*/5 * * * *", "Every 5 minutes"},
        SentenceCase{"0 * * * *", "Every hour, on the hour"},
        SentenceCase{"30 * * * *", "Every hour at 30 minutes past"},
        SentenceCase{"15,45 * * * *", "Every hour at :15 and :45"},
        SentenceCase{"0 */2 * * *", "Every 2 hours, on the hour"},
        SentenceCase{"30 */6 * * *", "Every 6 hours at 30 minutes past"},
        SentenceCase{"0 0 * * *", "At midnight every day"}, SentenceCase{"0 12 * * *", "At noon every day"},
        SentenceCase{"30 9,17 * * *", "At 9:30 AM and 5:30 PM every day"},
        SentenceCase{"0 9-17 * * *", "Every hour from 9:00 AM to 5:00 PM every day"},
        SentenceCase{"*/15 9-17 * * 1-5", "Every 15 minutes from 9:00 AM to 5:45 PM, Monday to Friday"},
        SentenceCase{"*/10 9,17 * * *", "Every 10 minutes during the 9:00 AM and 5:00 PM hours every day"},
        SentenceCase{"0 9 * * 1", "At 9:00 AM on Mondays"}, SentenceCase{"0 9 * * 0,6", "At 9:00 AM on weekends"},
        SentenceCase{"0 9 * * 2-4", "At 9:00 AM, Tuesday to Thursday"},
        SentenceCase{"0 9 * * 1,3,5", "At 9:00 AM on Monday, Wednesday, and Friday"},
        SentenceCase{"0 9 1,15 * *", "At 9:00 AM on the 1st and 15th of the month"},
        SentenceCase{"0 9 1-7 * *", "At 9:00 AM on the 1st to the 7th of the month"},
        SentenceCase{"0 9 */2 * *", "At 9:00 AM on odd-numbered days"},
        SentenceCase{"0 9 */10 * *", "At 9:00 AM every 10 days from the 1st"},
        SentenceCase{"0 0 1 1 *", "At midnight on January 1"},
        SentenceCase{"0 9 13 * 1-5", "At 9:00 AM on the 13th of the month or on weekdays"},
        SentenceCase{"0 9 * 1-3 *", "At 9:00 AM every day from January to March"},
        SentenceCase{"0 9 * 6,12 *", "At 9:00 AM every day in June and December"},
        SentenceCase{"@reboot", "Once, when the machine starts"},
        // The words stay English; the time and the names are German.
        SentenceCase{"0 9 * * 1", "At 09:00 on Montags", "de_DE"},
        SentenceCase{"30 9 1,2 3 *", "At 09:30 on the 1. and 2. of the month in März", "de_DE"}));

TEST(CronExplanation, StepNeedsEveryValueFromTheLowEnd) {
    EXPECT_EQ(CronExplanation::step({0, 15, 30, 45}, 0, 59), 15);
    EXPECT_EQ(CronExplanation::step({5, 20, 35, 50}, 0, 59), std::nullopt);
    EXPECT_EQ(CronExplanation::step({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31}, 1, 31), 2);
    EXPECT_EQ(CronExplanation::step({0, 15, 30}, 0, 59), std::nullopt);
    EXPECT_EQ(CronExplanation::step({0, 1, 2}, 0, 59), std::nullopt);
    EXPECT_EQ(CronExplanation::step({0}, 0, 59), std::nullopt);
}

TEST(CronExplanation, ListsJoinTheUnitedStatesWay) {
    EXPECT_EQ(CronExplanation::list({"A"}), "A");
    EXPECT_EQ(CronExplanation::list({"A", "B"}), "A and B");
    EXPECT_EQ(CronExplanation::list({"A", "B", "C"}), "A, B, and C");
}

double utc(int year, int month, int day, int hour = 0, int minute = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return static_cast<double>(timegm(&tm));
}

ToolPair row(std::string name, std::string value) {
    ToolPair pair;
    pair.name = std::move(name);
    pair.value = std::move(value);
    return pair;
}

const std::string kNine = "9:00\u202FAM";
const std::string kUtcHeading = "Next runs \u00B7 UTC";

struct BlocksCase {
    const char* name;
    std::string expression;
    double now;
    const char* zone;
    std::vector<ToolBlock> expected;
};

class CronToolBlocks : public ::testing::TestWithParam<BlocksCase> {};

TEST_P(CronToolBlocks, AnswerTheWholeAnswer) {
    const BlocksCase& c = GetParam();
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(c.zone));
    ASSERT_NE(*zone, icu::TimeZone::getUnknown()) << c.zone;
    EXPECT_EQ(CronTool::blocks(c.expression, c.now, *zone, "en_US"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CronToolBlocks,
    ::testing::Values(
        BlocksCase{"blank", " \n\t", utc(2026, 1, 1), "UTC", {}},
        BlocksCase{"six_fields",
                   "0 0 * * * *",
                   utc(2026, 1, 1),
                   "UTC",
                   {ToolBlock::status("This has 6 fields. Standard cron has 5 (minute hour day month weekday); "
                                      "remove the seconds or year field.",
                                      Tone::Critical)}},
        BlocksCase{"reboot",
                   "@reboot",
                   utc(2026, 1, 1),
                   "UTC",
                   {ToolBlock::status("Once, when the machine starts", Tone::Neutral)}},
        BlocksCase{"never_runs",
                   "0 0 30 2 *",
                   utc(2026, 1, 1),
                   "UTC",
                   {ToolBlock::status("This never runs: no date has that day in that month", Tone::Warning)}},
        BlocksCase{
            "weekdays_at_nine",
            "0 9 * * 1-5",
            utc(2026, 1, 1),
            "UTC",
            {ToolBlock::status("At 9:00 AM, Monday to Friday", Tone::Neutral),
             {ToolBlock::Heading{kUtcHeading}},
             {ToolBlock::Table{{row("Today", kNine + " · in 9 hours"), row("Tomorrow", kNine + " · in 1 day"),
                                row("Mon, Jan 5", kNine + " · in 4 days"), row("Tue, Jan 6", kNine + " · in 5 days"),
                                row("Wed, Jan 7", kNine + " · in 6 days")}}}}},
        BlocksCase{
            "either_day_field",
            "0 9 13 * 5",
            utc(2026, 12, 30),
            "UTC",
            {ToolBlock::status("At 9:00 AM on the 13th of the month or on Fridays", Tone::Neutral),
             {ToolBlock::Text{"Cron runs on days that match either the day of the month or the weekday, "
                              "not both."}},
             {ToolBlock::Heading{kUtcHeading}},
             {ToolBlock::Table{{row("Fri, Jan 1, 2027", kNine + " · in 2 days"),
                                row("Fri, Jan 8, 2027", kNine + " · in 1 week"),
                                row("Wed, Jan 13, 2027", kNine + " · in 2 weeks"), row("Fri, Jan 15, 2027", kNine),
                                row("Fri, Jan 22, 2027", kNine + " · in 3 weeks")}}}}},
        // Runs the same distance away show it once.
        BlocksCase{"same_distance_once",
                   "*/15 * * * *",
                   utc(2026, 5, 4, 10),
                   "UTC",
                   {ToolBlock::status("Every 15 minutes", Tone::Neutral),
                    {ToolBlock::Heading{kUtcHeading}},
                    {ToolBlock::Table{{row("Today", "10:15\u202FAM · in 15 minutes"),
                                       row("Today", "10:30\u202FAM · in 30 minutes"),
                                       row("Today", "10:45\u202FAM · in 45 minutes"),
                                       row("Today", "11:00\u202FAM · in 1 hour"), row("Today", "11:15\u202FAM")}}}}},
        BlocksCase{
            "zone_by_its_generic_name",
            "0 9 * * *",
            utc(2026, 1, 1),
            "Europe/Berlin",
            {ToolBlock::status("At 9:00 AM every day", Tone::Neutral),
             {ToolBlock::Heading{"Next runs \u00B7 Central European Time"}},
             {ToolBlock::Table{{row("Today", kNine + " · in 8 hours"), row("Tomorrow", kNine + " · in 1 day"),
                                row("Sat, Jan 3", kNine + " · in 2 days"), row("Sun, Jan 4", kNine + " · in 3 days"),
                                row("Mon, Jan 5", kNine + " · in 4 days")}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CronTool, RunsInTheChosenZoneAtTheClocksMoment) {
    ManualClock clock(utc(2026, 1, 1));
    CronTool tool({.clock = clock});
    ToolValues values;
    values.values["expression"] = ToolValue::text("0 9 * * 1-5");
    values.values["zone"] = ToolValue::choice("utc");
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run("live", values, {}, [&](auto result) { answer = std::move(result); });
    ASSERT_TRUE(answer && answer->ok());
    ASSERT_EQ(answer->value().size(), 3u);
    EXPECT_EQ(answer->value()[1], ToolBlock{ToolBlock::Heading{kUtcHeading}});
}

TEST(CronTool, IsBuiltIn) {
    testing::BuiltinToolsRig rig;
    const auto tools = BuiltinTools::make(rig.services);
    const auto found =
        std::find_if(tools.begin(), tools.end(), [](const auto& tool) { return tool->descriptor().id == "tool.cron"; });
    ASSERT_NE(found, tools.end());
    EXPECT_NE(dynamic_cast<CronTool*>(found->get()), nullptr);
    EXPECT_EQ((*found)->descriptor(), CronTool::declaration());
}

}  // namespace cron_tool_test
}  // namespace nimbril
