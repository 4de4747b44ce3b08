#include "app/tools/time/date_phrases.h"
#include "app/tools/time/time_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {
namespace date_phrases_test {

// A readable test name: the case's number and the letters and digits of its text.
std::string caseName(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index);
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    return name;
}

// 2026-09-26T08:41:07Z, a Saturday.
constexpr double kSaturday = 1790412067;

struct PhraseCase {
    const char* text;
    std::optional<std::string> iso;  // none: not a date phrase
    const char* zone = "UTC";
    double now = kSaturday;
};

class DatePhraseReading : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(DatePhraseReading, ResolvesAgainstTheGivenMomentAndZone) {
    const PhraseCase& c = GetParam();
    const std::optional<double> date = DatePhrases::read(c.text, c.now, c.zone);
    if (!c.iso) {
        EXPECT_EQ(date, std::nullopt) << c.text << " = " << (date ? TimeReading::iso8601Text(*date) : "");
        return;
    }
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(TimeReading::iso8601Text(*date), *c.iso) << c.text;
}

// 2026-10-24T12:00:00Z, the day before Berlin leaves summer time.
constexpr double kBeforeWinterTime = 1792843200;

INSTANTIATE_TEST_SUITE_P(
    Table, DatePhraseReading,
    ::testing::Values(
        // Days alone are taken at noon.
        PhraseCase{"today", "2026-09-26T12:00:00Z"}, PhraseCase{"Tomorrow", "2026-09-27T12:00:00Z"},
        PhraseCase{"yesterday", "2026-09-25T12:00:00Z"}, PhraseCase{"friday", "2026-10-02T12:00:00Z"},
        PhraseCase{"saturday", "2026-09-26T12:00:00Z"}, PhraseCase{"this sat", "2026-09-26T12:00:00Z"},
        PhraseCase{"next saturday", "2026-10-03T12:00:00Z"}, PhraseCase{"next Sunday", "2026-09-27T12:00:00Z"},
        PhraseCase{"last saturday", "2026-09-19T12:00:00Z"}, PhraseCase{"last fri", "2026-09-25T12:00:00Z"},
        PhraseCase{"tues", "2026-09-29T12:00:00Z"}, PhraseCase{"THURSDAY", "2026-10-01T12:00:00Z"},
        // Times alone are today's.
        PhraseCase{"9am", "2026-09-26T09:00:00Z"}, PhraseCase{"9 PM", "2026-09-26T21:00:00Z"},
        PhraseCase{"9:30pm", "2026-09-26T21:30:00Z"}, PhraseCase{"12am", "2026-09-26T00:00:00Z"},
        PhraseCase{"12pm", "2026-09-26T12:00:00Z"}, PhraseCase{"21:05", "2026-09-26T21:05:00Z"},
        PhraseCase{"noon", "2026-09-26T12:00:00Z"}, PhraseCase{"midnight", "2026-09-26T00:00:00Z"},
        PhraseCase{"at 7am", "2026-09-26T07:00:00Z"},
        // A day and a time, either way round.
        PhraseCase{"tomorrow 9am", "2026-09-27T09:00:00Z"}, PhraseCase{"tomorrow at 9am", "2026-09-27T09:00:00Z"},
        PhraseCase{"next fri 5pm", "2026-10-02T17:00:00Z"}, PhraseCase{"at 5pm friday", "2026-10-02T17:00:00Z"},
        PhraseCase{"yesterday, 18:30", "2026-09-25T18:30:00Z"}, PhraseCase{"tomorrow noon", "2026-09-27T12:00:00Z"},
        // Distances.
        PhraseCase{"in 3 days", "2026-09-29T08:41:07Z"}, PhraseCase{"in an hour", "2026-09-26T09:41:07Z"},
        PhraseCase{"in 90 secs", "2026-09-26T08:42:37Z"}, PhraseCase{"5 min ago", "2026-09-26T08:36:07Z"},
        PhraseCase{"2 weeks ago", "2026-09-12T08:41:07Z"}, PhraseCase{"in 1 month", "2026-10-26T08:41:07Z"},
        PhraseCase{"a year ago", "2025-09-26T08:41:07Z"}, PhraseCase{"in 2 hrs", "2026-09-26T10:41:07Z"},
        // One mark of punctuation beside the phrase is allowed, as the coverage rule says.
        PhraseCase{"tomorrow 9am.", "2026-09-27T09:00:00Z"}, PhraseCase{"(friday", "2026-10-02T12:00:00Z"},
        PhraseCase{"tomorrow 9am!!", std::nullopt}, PhraseCase{"(friday)", std::nullopt},
        PhraseCase{"meet me tomorrow at 9am", std::nullopt}, PhraseCase{"tomorrow and friday", std::nullopt},
        // Not times.
        PhraseCase{"9", std::nullopt}, PhraseCase{"13pm", std::nullopt}, PhraseCase{"0am", std::nullopt},
        PhraseCase{"9:5", std::nullopt}, PhraseCase{"24:00", std::nullopt}, PhraseCase{"9:60", std::nullopt},
        PhraseCase{"in -3 days", std::nullopt}, PhraseCase{"in 3 fortnights", std::nullopt},
        PhraseCase{"tomorrow tomorrow", std::nullopt}, PhraseCase{"next", std::nullopt},
        PhraseCase{"in 200000 years", std::nullopt}, PhraseCase{"in 90000 years", std::nullopt},
        PhraseCase{"tomörrow", std::nullopt}, PhraseCase{"", std::nullopt}, PhraseCase{"ago", std::nullopt},
        // Days follow the zone's calendar: tomorrow at 9 is 9 on the zone's clock, and a day later
        // across the change to winter time keeps the wall-clock time.
        PhraseCase{"tomorrow 9am", "2026-09-27T07:00:00Z", "Europe/Berlin"},
        PhraseCase{"today", "2026-09-26T00:00:00Z", "Pacific/Auckland"},
        PhraseCase{"in 1 day", "2026-10-25T13:00:00Z", "Europe/Berlin", kBeforeWinterTime},
        PhraseCase{"in 24 hours", "2026-10-25T12:00:00Z", "Europe/Berlin", kBeforeWinterTime}),
    [](const auto& info) { return caseName(info.index, info.param.text); });

}  // namespace date_phrases_test
}  // namespace nimbril
