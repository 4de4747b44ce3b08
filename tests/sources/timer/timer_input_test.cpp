#include <gtest/gtest.h>

#include <cmath>

#include "app/sources/builtins/timer/timer_input.h"

namespace nimbril {
namespace timer_input_test {

using Failure = TimerInput::Failure;

// The reading of one text as a word for the table: "600", "stopwatch", "focus" or the failure.
std::string reading(const std::string& text) {
    const auto result = TimerInput::parse(text);
    if (!result.ok()) {
        switch (result.error()) {
            case Failure::unreadable:
                return "unreadable";
            case Failure::zero:
                return "zero";
            case Failure::tooLong:
                return "too long";
        }
    }
    const auto& request = result.value().request;
    if (const auto* d = std::get_if<TimerInput::Duration>(&request)) {
        if (d->seconds != std::round(d->seconds)) return "fraction";
        return std::to_string(static_cast<long long>(d->seconds));
    }
    return std::holds_alternative<TimerInput::Stopwatch>(request) ? "stopwatch" : "focus";
}

TEST(TimerInput, EverydayFormsWordsAndFailures) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"10m", "600"},
        {"1h30", "5400"},
        {"5:00", "300"},
        {"25", "1500"},
        {"1 hour and 30 minutes", "5400"},
        {"1,5h", "5400"},
        {" 2.5 ", "150"},
        {"Stopwatch", "stopwatch"},
        {" COUNT UP ", "stopwatch"},
        {"sw", "stopwatch"},
        {"stop watch", "stopwatch"},
        {"Pomodoro", "focus"},
        {"focus", "focus"},
        {"stop-watch", "unreadable"},
        {"", "unreadable"},
        {"   ", "unreadable"},
        {"abc", "unreadable"},
        {"5:60", "unreadable"},
        {":30", "unreadable"},
        {"1:2:3:4", "unreadable"},
        {"1h 30 5m", "unreadable"},
        {"30s5", "unreadable"},
        {"5 weeks", "unreadable"},
        {"-5m", "unreadable"},
        {"0", "zero"},
        {"0:00", "zero"},
        {"0.4s", "zero"},
        {"-5", "zero"},
        {"0.5s", "1"},
        {"24h", "86400"},
        {"1440", "86400"},
        {"24:00:00", "86400"},
        {"24:00:01", "too long"},
        {"25h", "too long"},
        {"86400.4s", "too long"},
        {"1,000", "60"},
        {"1h\t30m", "unreadable"},
        {"1h 30m", "5400"},
        {"90:00", "5400"},
        {"1: 05", "65"},
        {"1:5", "65"},
        {"1:30:00", "5400"},
        {"1 hr and 15", "4500"},
        {"15 and 1 hr", "unreadable"},
        {"30s 1h", "3630"},
        {"5m 5m", "600"},
        {"5m30", "330"},
        {"1.2.3m", "unreadable"},
        {".m", "unreadable"},
        {"1e400", "unreadable"},
        {"inf", "unreadable"},
        {"nan", "unreadable"},
        {"0x10", "unreadable"},
        {"1e1", "600"},
        {"+2", "120"},
        {"\n10m\n", "600"},
    };
    for (const Case& c : cases) EXPECT_EQ(reading(c.text), c.expected) << "'" << c.text << "'";
}

}  // namespace timer_input_test
}  // namespace nimbril
