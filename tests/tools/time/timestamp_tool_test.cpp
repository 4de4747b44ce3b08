#include "app/platform/clock.h"
#include "app/tools/time/relative_time.h"
#include "app/tools/time/time_reading.h"
#include "app/tools/time/timestamp_tool.h"

#include "tests/support/wall_clock.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace timestamp_tool_test {

constexpr double kSample = 1790412067;  // 2026-09-26T08:41:07Z
constexpr double kDay = 86400;

ToolBlock heading(std::string text) { return {ToolBlock::Heading{std::move(text)}}; }

// The three blocks of a moment that was read, with the heading given.
std::vector<ToolBlock> answer(double date, const std::string& headingText, const char* zone = "UTC") {
    const TimeReading::Formats formats{zone, "en_US"};
    return {ToolBlock::status(formats.local(date), Tone::Neutral), heading(headingText),
            ToolBlock{ToolBlock::Table{formats.rows(date)}}};
}

struct AnswerCase {
    const char* name;
    const char* text;
    double now;
    std::vector<ToolBlock> expected;
};

class TimestampAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TimestampAnswers, ShowTheMomentItsDistanceAndItsForms) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(TimestampTool::blocks(c.text, c.now, "UTC", "en_US"), c.expected);
}

const char* const kUnreadable = "Couldn’t read that as a time. Try 1790412067, 2026-09-26T08:41:07Z or “tomorrow 9am”.";

INSTANTIATE_TEST_SUITE_P(
    Table, TimestampAnswers,
    ::testing::Values(
        AnswerCase{"seconds", "1790412067", kSample - 3 * kDay, answer(kSample, "In 3 days · read as Unix seconds")},
        AnswerCase{"milliseconds", "1790412067123", kSample + 2 * 3600,
                   answer(kSample + 0.123, "2 hours ago · read as Unix milliseconds")},
        AnswerCase{"microseconds", "1790412067000000", kSample, answer(kSample, "Now · read as Unix microseconds")},
        AnswerCase{"nanoseconds", "1790412067000000000", kSample + 45,
                   answer(kSample, "45 seconds ago · read as Unix nanoseconds")},
        AnswerCase{"half_a_second_ahead", "1790412067.5", kSample, answer(kSample + 0.5, "Now · read as Unix seconds")},
        AnswerCase{"half_a_second_behind", "1790412067", kSample + 0.5, answer(kSample, "Now · read as Unix seconds")},
        AnswerCase{"iso", "2026-09-26T08:41:07Z", kSample + 400 * kDay,
                   answer(kSample, "1 year ago · read as ISO 8601")},
        AnswerCase{"http", "Sat, 26 Sep 2026 08:41:07 GMT", kSample - 10 * kDay,
                   answer(kSample, "In 1 week · read as an HTTP date")},
        AnswerCase{"phrase", "tomorrow 9am", kSample, answer(kSample + 87533, "In 1 day · read as a date")},
        AnswerCase{"empty", "", kSample, answer(kSample, "Right now")},
        AnswerCase{"now", " now ", kSample + 0.25, answer(kSample + 0.25, "Right now")},
        AnswerCase{"banana", "banana", kSample, {ToolBlock::status(kUnreadable, Tone::Critical)}},
        AnswerCase{"too_far", "99999999999999999999999", kSample, {ToolBlock::status(kUnreadable, Tone::Critical)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimestampTool, TheLocalLineIsInTheGivenZone) {
    const auto blocks = TimestampTool::blocks("1790412067", kSample, "America/New_York", "en_US");
    EXPECT_EQ(blocks, answer(kSample, "Now · read as Unix seconds", "America/New_York"));
    const auto* status = blocks.front().as<ToolBlock::Status>();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text.ends_with(" EDT")) << status->text;
    EXPECT_NE(status->text.find("4:41:07"), std::string::npos) << status->text;
}

TEST(TimestampTool, TheTableHasTheFourRowsAsThePersonReadsThem) {
    const auto blocks = TimestampTool::blocks("1790412067", kSample, "UTC", "en_US");
    ASSERT_EQ(blocks.size(), 3u);
    const auto* table = blocks[2].as<ToolBlock::Table>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows.size(), 4u);
    EXPECT_EQ(table->rows[1].name, "ISO 8601");
    EXPECT_EQ(table->rows[1].value, "2026-09-26T08:41:07Z");
    EXPECT_EQ(table->rows[2].name, "Unix seconds");
    EXPECT_EQ(table->rows[2].value, "1790412067");
    EXPECT_EQ(table->rows[3].name, "Milliseconds");
    EXPECT_EQ(table->rows[3].value, "1790412067000");
}

TEST(TimestampTool, RunReadsTheInputAtTheClocksMoment) {
    const testing::PinnedLocale english("en_US", "UTC");
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US") << "the run speaks the current locale";
    ManualClock clock(kSample - 3 * kDay);
    TimestampTool tool({.clock = clock});
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answered;
    tool.run("now", ToolValues{{{"input", ToolValue::text("1790412067")}}}, {},
             [&](Result<std::vector<ToolBlock>, ToolError> result) { answered = std::move(result); });
    ASSERT_TRUE(answered && answered->ok());
    EXPECT_EQ(answered->value(), TimestampTool::blocks("1790412067", clock.now(), {}, {}));
    ASSERT_EQ(answered->value().size(), 3u);
    EXPECT_EQ(answered->value()[1], heading("In 3 days · read as Unix seconds"));

    // A value of another kind counts as an empty input.
    answered.reset();
    tool.run("now", ToolValues{{{"input", ToolValue::number(5)}}}, {},
             [&](Result<std::vector<ToolBlock>, ToolError> result) { answered = std::move(result); });
    ASSERT_TRUE(answered && answered->ok());
    ASSERT_EQ(answered->value().size(), 3u);
    EXPECT_EQ(answered->value()[1], heading("Right now"));
}

TEST(TimestampTool, NowPutsTheWholeSecondsIntoTheInput) {
    ManualClock clock(kSample + 0.9);
    TimestampTool tool({.clock = clock});
    const ToolValues typed{{{"input", ToolValue::text("banana")}}};
    const auto revised = tool.revise(typed, ToolTrigger::action("now"));
    ASSERT_TRUE(revised);
    EXPECT_EQ(revised->text("input"), "1790412067");
    EXPECT_EQ(TimestampTool::blocks(*revised->text("input"), clock.now(), "UTC", "en_US"),
              answer(kSample, "Now · read as Unix seconds"));
    EXPECT_EQ(tool.revise(typed, ToolTrigger::field("input")), std::nullopt);
    EXPECT_EQ(tool.revise(typed, ToolTrigger::action("other")), std::nullopt);

    clock.set(-1.5);
    EXPECT_EQ(tool.revise({}, ToolTrigger::action("now"))->text("input"), "-1") << "truncated toward zero";
}

TEST(TimestampTool, DeclaresItsFieldAndButton) {
    const ToolDescriptor d = TimestampTool::declaration();
    EXPECT_EQ(d.id, "tool.timestamp");
    EXPECT_EQ(d.title, "Timestamp");
    EXPECT_EQ(d.icon, "clock.arrow.circlepath");
    EXPECT_EQ(d.summary, "Convert Unix timestamps and dates");
    EXPECT_EQ(d.category, ToolCategory::developer);
    EXPECT_TRUE(d.live);
    EXPECT_TRUE(d.remembersInputs);
    EXPECT_EQ(d.clipboardKinds, std::vector<ClipboardKind>{ClipboardKind::Timestamp});
    ASSERT_EQ(d.fields.size(), 1u);
    EXPECT_EQ(d.fields[0].id, "input");
    EXPECT_TRUE(d.fields[0].kind.is<ToolFieldKind::Text>());
    EXPECT_EQ(d.fields[0].placeholder, "1790412067, 2026-09-26T08:41:07Z or “tomorrow 9am”");
    ASSERT_EQ(d.actions.size(), 1u);
    EXPECT_EQ(d.actions[0].id, "now");
    EXPECT_EQ(d.actions[0].title, "Now");
    EXPECT_EQ(d.actions[0].icon, "clock");
    EXPECT_EQ(d.actions[0].role, VeskAction::Role::Default);
}

}  // namespace timestamp_tool_test
}  // namespace nimbril
