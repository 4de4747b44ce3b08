#include <gtest/gtest.h>

#include "app/sources/builtins/keepawake/keep_awake_input.h"

namespace nimbril {
namespace keep_awake_input_test {

using Failure = KeepAwakeInput::Failure;
using Kind = KeepAwakeCommand::Kind;

// Monday 2 March 2026, 14:00 in Berlin.
constexpr double kMonday1400 = 1772456400;
constexpr double kHour = 3600;

const Calendar& berlin() {
    static const Calendar calendar("Europe/Berlin", "en_US");
    return calendar;
}

Result<KeepAwakeCommand, Failure> parse(std::string_view text, double now = kMonday1400) {
    return KeepAwakeInput::parse(text, now, berlin());
}

TEST(KeepAwakeInput, BareNumbersAreHoursUpToTwelveAndMinutesAbove) {
    const std::pair<const char*, double> cases[] = {
        {"2", 7200},  {"1.5", 5400},   {"1,5", 5400}, {"12", 43200}, {"13", 780},
        {"45", 2700}, {"1440", 86400}, {"0.001", 4},  {" 2 ", 7200},
    };
    for (const auto& [text, seconds] : cases) {
        const auto command = parse(text);
        ASSERT_TRUE(command.ok()) << text;
        EXPECT_EQ(command.value(), KeepAwakeCommand::lasting(seconds)) << text;
    }
}

TEST(KeepAwakeInput, Failures) {
    const std::pair<const char*, Failure> cases[] = {
        {"1441", Failure::tooLong},
        {"0", Failure::zero},
        {"-3", Failure::zero},
        {"until forever", Failure::unreadable},
        {"", Failure::unreadable},
        {"   ", Failure::unreadable},
        {"until 24", Failure::unreadable},
        {"zzz", Failure::unreadable},
        {"stopwatch", Failure::unreadable},
        {"focus", Failure::unreadable},
        {"25h", Failure::tooLong},
        {"0m", Failure::zero},
    };
    for (const auto& [text, failure] : cases) {
        const auto command = parse(text);
        ASSERT_FALSE(command.ok()) << text;
        EXPECT_EQ(command.error(), failure) << text;
    }
}

TEST(KeepAwakeInput, WordsForNoLimit) {
    for (const char* text : {"forever", "On", "no limit", "ALWAYS", "indefinitely", "∞"}) {
        const auto command = parse(text);
        ASSERT_TRUE(command.ok()) << text;
        EXPECT_EQ(command.value().kind, Kind::on) << text;
    }
}

TEST(KeepAwakeInput, ClockTimesGiveTheNextTimeTheClockShowsThem) {
    const double today = kMonday1400 - 14 * kHour;
    const double tuesday = today + 24 * kHour;
    const std::pair<const char*, double> cases[] = {
        {"until 6", today + 18 * kHour},  {"until 13", tuesday + 13 * kHour}, {"until 0", tuesday},
        {"6pm", today + 18 * kHour},      {"6 p.m.", today + 18 * kHour},     {"till 6pm", today + 18 * kHour},
        {"to 6 PM", today + 18 * kHour},  {"6am", tuesday + 6 * kHour},       {"12am", tuesday},
        {"12pm", tuesday + 12 * kHour},   {"noon", tuesday + 12 * kHour},     {"midnight", tuesday},
        {"6:30", today + 18.5 * kHour},   {"18:30", today + 18.5 * kHour},    {"until 14:00", tuesday + 14 * kHour},
        {"6:30a", tuesday + 6.5 * kHour},
    };
    for (const auto& [text, date] : cases) {
        const auto command = parse(text);
        ASSERT_TRUE(command.ok()) << text;
        EXPECT_EQ(command.value(), KeepAwakeCommand::until(date)) << text;
    }
}

TEST(KeepAwakeInput, WhatIsNoClockTimeGoesToTheDurationReader) {
    const std::pair<const char*, double> cases[] = {
        {"6:5", 6 * 60 + 5}, {"for 90m", 5400}, {"90m", 5400}, {"2h", 7200}};
    for (const auto& [text, seconds] : cases) {
        const auto command = parse(text);
        ASSERT_TRUE(command.ok()) << text;
        EXPECT_EQ(command.value(), KeepAwakeCommand::lasting(seconds)) << text;
    }
}

TEST(KeepAwakeInput, ReadingClockTimes) {
    using CT = KeepAwakeInput::ClockTime;
    struct Case {
        const char* text;
        bool bareNumber;
        std::optional<CT> time;
    };
    const Case cases[] = {
        {"6", true, CT{6, 0, {}}},           {"6", false, std::nullopt},     {"23", true, CT{23, 0, {}}},
        {"24", true, std::nullopt},          {"13pm", false, std::nullopt},  {"0am", false, std::nullopt},
        {"6:60", false, std::nullopt},       {"24:00", false, std::nullopt}, {"6:5", false, std::nullopt},
        {"6:05p", false, CT{6, 5, true}},    {":30", false, std::nullopt},   {"6:30:00", false, std::nullopt},
        {"99999999999", true, std::nullopt}, {"pm", false, std::nullopt},    {"+6", true, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepAwakeInput::clockTime(c.text, c.bareNumber), c.time) << c.text;
}

TEST(KeepAwakeInput, ATimeInADaylightSavingGapTakesTheNextExistingTime) {
    // Sunday 29 March 2026 at 1:00 in Berlin; the clocks jump from 2:00 to 3:00.
    constexpr double kSunday0100 = 1774742400;
    const auto command = parse("until 2:30", kSunday0100);
    ASSERT_TRUE(command.ok());
    EXPECT_EQ(command.value(), KeepAwakeCommand::until(kSunday0100 + kHour));
}

TEST(KeepAwakeInput, LastingChecksTheWhole) {
    EXPECT_EQ(KeepAwakeInput::lasting(86400).value(), KeepAwakeCommand::lasting(86400));
    EXPECT_EQ(KeepAwakeInput::lasting(86400.4).error(), Failure::tooLong);
    EXPECT_EQ(KeepAwakeInput::lasting(0.4).error(), Failure::zero);
    EXPECT_EQ(KeepAwakeInput::lasting(std::numeric_limits<double>::quiet_NaN()).error(), Failure::zero);
    EXPECT_EQ(KeepAwakeInput::lasting(std::numeric_limits<double>::infinity()).error(), Failure::tooLong);
}

}  // namespace keep_awake_input_test
}  // namespace nimbril
