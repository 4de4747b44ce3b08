#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unicode/timezone.h>

#include "app/tools/units/time_zone_conversion.h"

namespace nimbril::TimeZoneConversion {
namespace time_zone_conversion_test {

// 2026-07-15 20:30 UTC: 13:30 in Los Angeles, 21:30 in London (summer time), 05:30 on the 16th
// in Tokyo.
constexpr double kNow = 1784147400;
const icu::Locale kEnglish("en_US");

Place london() { return {"London", "Europe/London"}; }
Place tokyo() { return {"Tokyo", "Asia/Tokyo"}; }

TEST(TimeZoneConversion, QuestionsReadAsClockTimesAndPlaces) {
    struct Case {
        const char* text;
        std::optional<Query> query;
    };
    const std::optional<Query> none;
    const auto at = [](int hour, int minute, std::optional<Place> source = {}, std::optional<Place> target = {}) {
        return std::optional<Query>(Query{hour, minute, std::move(source), std::move(target)});
    };
    const auto current = [](std::optional<Place> source, std::optional<Place> target) {
        return std::optional<Query>(Query{std::nullopt, 0, std::move(source), std::move(target)});
    };
    const Case cases[] = {
        {"3pm", at(15, 0)},
        {"3 pm", at(15, 0)},
        {"3PM", at(15, 0)},
        {"3 p.m.", at(15, 0)},
        {"15:00", at(15, 0)},
        {"3:30pm", at(15, 30)},
        {"12am", at(0, 0)},
        {"12pm", at(12, 0)},
        {"12:30 am", at(0, 30)},
        {"noon", at(12, 0)},
        {"midnight", at(0, 0)},
        {"13pm", none},
        {"0am", none},
        {"24:00", none},
        {"7:60", none},
        {"3", none},
        {"15", none},
        {"10 usd to eur", none},
        {"5 ft", none},
        {"now", none},
        {"", none},
        {"now in tokyo", current({}, tokyo())},
        {"time in tokyo", current({}, tokyo())},
        {"what\u2019s the time in tokyo", current({}, tokyo())},
        {"What time is it in Tokyo", current({}, tokyo())},
        {"tokyo", current({}, tokyo())},
        {"3pm to tokyo", at(15, 0, tokyo())},
        {"9am London to Tokyo", at(9, 0, london(), tokyo())},
        {"3pm london in tokyo", at(15, 0, london(), tokyo())},
        {"3pm london at tokyo", at(15, 0, london(), tokyo())},
        {"3pm london \u2192 tokyo", at(15, 0, london(), tokyo())},
        {"3pm london -> tokyo", at(15, 0, london(), tokyo())},
        {"3pm london = tokyo", at(15, 0, london(), tokyo())},
        {"london->tokyo", none},
        {"london to", current({}, london())},
        {"london to tokyo", current(london(), tokyo())},
        {"3pm london to tokyo to paris", none},
        {"3pm, london", none},
        {"at 3pm in london", none},
        {"new   york", current({}, Place{"New York", "America/New_York"})},
        {"now in Sydney", current({}, Place{"Sydney", "Australia/Sydney"})},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.text), c.query) << c.text;
}

TEST(TimeZoneConversion, PlacesComeFromTheAliasesAndTheZoneCities) {
    EXPECT_EQ(aliasCount(), 161u);
    struct Case {
        const char* name;
        std::optional<Place> place;
    };
    const Case cases[] = {
        {"sao paulo", Place{"São Paulo", "America/Sao_Paulo"}},
        {"São Paulo", Place{"São Paulo", "America/Sao_Paulo"}},
        {"st. johns", Place{"St Johns", "America/St_Johns"}},
        {"st johns", Place{"St Johns", "America/St_Johns"}},
        // Two identifiers give this key; the later one in ICU's list of identifiers wins.
        {"buenos aires", Place{"Buenos Aires", "America/Buenos_Aires"}},
        {"gmt", london()},
        {"utc", Place{"UTC", "UTC"}},
        {"z", Place{"UTC", "UTC"}},
        {"gmt+0", Place{"UTC", "UTC"}},
        {"seattle", Place{"San Francisco", "America/Los_Angeles"}},
        {"delhi", Place{"Mumbai", "Asia/Kolkata"}},
        {"ist", Place{"Mumbai", "Asia/Kolkata"}},
        {"Zürich", Place{"Zurich", "Europe/Zurich"}},
        {"Europe/London", std::nullopt},
        {"lond", std::nullopt},
        {" . ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(place(c.name), c.place) << c.name;
}

TEST(TimeZoneConversion, ResolvingPicksTheHeadlineAndTheOtherClocks) {
    const auto names = [](const Result& r) {
        std::vector<std::string> out;
        for (const Place& p : r.others) out.push_back(p.name);
        return out;
    };
    const Result inTokyo = resolve(*parse("tokyo"), kNow, "America/Los_Angeles");
    EXPECT_EQ(inTokyo.instant, kNow);
    EXPECT_EQ(inTokyo.headline, tokyo());
    EXPECT_EQ(inTokyo.source, (Place{"Los Angeles", "America/Los_Angeles"}));
    EXPECT_EQ(names(inTokyo), (std::vector<std::string>{"Los Angeles", "New York", "London", "Berlin", "Mumbai",
                                                        "Singapore", "Sydney"}));

    const Result local = resolve(*parse("3pm"), kNow, "America/Los_Angeles");
    EXPECT_EQ(local.instant, 1784152800) << "15:00 on the local clock today";
    EXPECT_EQ(local.headline.zone, "America/Los_Angeles");
    EXPECT_EQ(names(local),
              (std::vector<std::string>{"New York", "London", "Berlin", "Mumbai", "Singapore", "Tokyo", "Sydney"}));

    const Result london9 = resolve(*parse("9am london to tokyo"), kNow, "America/Los_Angeles");
    EXPECT_EQ(london9.instant, 1784102400) << "9:00 on London's clock, on London's day";
    EXPECT_EQ(london9.headline, tokyo());
    EXPECT_EQ(london9.source, london());
    // Read on Tokyo's own day, which is already the 16th.
    EXPECT_EQ(resolve(*parse("3pm to tokyo"), kNow, "America/Los_Angeles").instant, 1784181600);

    const Result gmt = resolve(*parse("tokyo"), kNow, "GMT");
    EXPECT_EQ(gmt.others.front(), (Place{"UTC", "GMT"}));
    const Result asked = resolve(*parse("3pm london"), kNow, "Europe/London");
    EXPECT_EQ(asked.headline, london()) << "asked in London, London's clock is the headline";
}

TEST(TimeZoneConversion, DayMarkersOnlyWhenTheCalendarDayDiffers) {
    EXPECT_EQ(dayMarker(kNow, "Asia/Tokyo", "Asia/Tokyo", kEnglish), std::nullopt);
    EXPECT_EQ(dayMarker(kNow, "Europe/London", "America/Los_Angeles", kEnglish), std::nullopt);
    EXPECT_EQ(dayMarker(kNow, "Asia/Tokyo", "America/Los_Angeles", kEnglish), "Thu");
    EXPECT_EQ(dayMarker(kNow, "America/Los_Angeles", "Asia/Tokyo", kEnglish), "Wed");
    EXPECT_EQ(dayMarker(kNow, "Asia/Tokyo", "Europe/London", icu::Locale("de_DE")), "Do");
    EXPECT_EQ(weekdayAndDate(kNow, "Asia/Tokyo", kEnglish), "Thursday, Jul 16");
    EXPECT_EQ(clock(kNow, "Europe/London", icu::Locale("de_DE")), "21:30");
}

}  // namespace time_zone_conversion_test
}  // namespace nimbril::TimeZoneConversion
