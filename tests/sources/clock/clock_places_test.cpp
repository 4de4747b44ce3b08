#include "app/sources/builtins/clock/clock_places.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/sources/builtins/clock/clock_cities.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace clock_places_test {

using namespace testing;
using ClockPlaces::Place;
using ClockPlaces::Resolution;
using ClockPlaces::Unknown;

const std::string kMinus = "\u2212";

class ClockPlacesTest : public ::testing::Test {
protected:
    PinnedLocale pinned{"en_US", "America/Los_Angeles"};
};

Resolution placed(std::string title, std::string zone, std::string code) {
    return Place{std::move(title), std::move(zone), std::move(code)};
}

TEST_F(ClockPlacesTest, TheCityTableHasItsRows) {
    const auto rows = ClockPlaces::cityRows();
    ASSERT_EQ(rows.size(), 108u);
    EXPECT_EQ(rows.front().title, "San Francisco");
    EXPECT_EQ(rows[84].title, "Kolkata");
    EXPECT_EQ(rows.back().title, "Auckland");
}

TEST_F(ClockPlacesTest, ResolvesOneEntry) {
    struct Case {
        const char* text;
        Resolution resolution;
    };
    const Case cases[] = {
        {"", Unknown{""}},
        {"   ", Unknown{""}},
        {"Here", placed("Los Angeles", "America/Los_Angeles", "LA")},
        {" MY  time ", placed("Los Angeles", "America/Los_Angeles", "LA")},
        {"home.", placed("Los Angeles", "America/Los_Angeles", "LA")},
        {"local", placed("Los Angeles", "America/Los_Angeles", "LA")},
        {"Office (Europe/Paris)", placed("Office", "Europe/Paris", "OFF")},
        {"Office(Europe/Paris)", placed("Office", "Europe/Paris", "OFF")},
        {"Office (Nowhere/Land)", Unknown{"Office (Nowhere/Land)"}},
        {"nyc", placed("New York", "America/New_York", "NYC")},
        {"New York City", placed("New York", "America/New_York", "NYC")},
        {"MANHATTAN", placed("New York", "America/New_York", "NYC")},
        {"pdx", placed("Portland", "America/Los_Angeles", "PDX")},
        {"sao paulo", placed("S\u00E3o Paulo", "America/Sao_Paulo", "SAO")},
        {"M\u00FCnchen", placed("Munich", "Europe/Berlin", "MUC")},
        {"america/new york", placed("New York", "America/New_York", "NYC")},
        {"la rioja", placed("La Rioja", "America/Argentina/La_Rioja", "LAR")},
        {"Asia/Kolkata", placed("Kolkata", "Asia/Kolkata", "CCU")},
        {"ist", placed("IST", "Asia/Kolkata", "IST")},  // the abbreviation, not Istanbul's code
        {"pst", placed("PST", "America/Los_Angeles", "PST")},
        {"utc", placed("UTC", "UTC", "UTC")},
        {"utc+5:30", placed("UTC+5:30", "GMT+05:30", "UTC+5:30")},
        {"gmt -3:30", placed("GMT" + kMinus + "3:30", "GMT-03:30", "GMT" + kMinus + "3:30")},
        {"+9", placed("UTC+9", "GMT+09:00", "UTC+9")},
        {"UTC+5:00", placed("UTC+5", "GMT+05:00", "UTC+5")},
        {"UTC+14:45", placed("UTC+14:45", "GMT+14:45", "UTC+14:4")},
        {"UTC\u22124", placed("UTC" + kMinus + "4", "GMT-04:00", "UTC" + kMinus + "4")},
        {"UTC+15", Unknown{"UTC+15"}},
        {"UTC+5:20", Unknown{"UTC+5:20"}},
        {"UTC+", Unknown{"UTC+"}},
        {"UTC+-5", Unknown{"UTC+-5"}},
        {"UTC+5:30:00", Unknown{"UTC+5:30:00"}},
        {"Atlantis", Unknown{"Atlantis"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockPlaces::resolve(c.text, "America/Los_Angeles"), c.resolution) << c.text;
}

TEST_F(ClockPlacesTest, PlaceForAnIdentifier) {
    EXPECT_EQ(ClockPlaces::place("Asia/Kolkata"), (Place{"Kolkata", "Asia/Kolkata", "CCU"}));
    EXPECT_EQ(ClockPlaces::place("America/Los_Angeles"), (Place{"Los Angeles", "America/Los_Angeles", "LA"}));
    EXPECT_EQ(ClockPlaces::place("America/Argentina/Buenos_Aires"),
              (Place{"Buenos Aires", "America/Argentina/Buenos_Aires", "BUE"}));
    EXPECT_EQ(ClockPlaces::place("Europe/Busingen"), (Place{"Busingen", "Europe/Busingen", "BUS"}));
    EXPECT_EQ(ClockPlaces::place("GMT+05:30"), (Place{"GMT+05:30", "GMT+05:30", "GMT+05:3"}));
}

TEST_F(ClockPlacesTest, ResolvesTheOptionText) {
    struct Case {
        const char* text;
        std::vector<Resolution> list;
    };
    const Resolution london = placed("London", "Europe/London", "LDN");
    const Resolution paris = placed("Paris", "Europe/Paris", "PAR");
    const Resolution tokyo = placed("Tokyo", "Asia/Tokyo", "TYO");
    const Case cases[] = {
        {"", {}},
        {" , ;\n\t, ", {}},
        {"London; Paris, london", {london, paris}},
        {"Tokyo, xyz, tokyo", {tokyo, Unknown{"xyz"}}},
        {"xyz, XYZ", {Unknown{"xyz"}}},
        {"London\nParis\r\n", {london, paris}},
        {"London, Paris, Tokyo, Berlin, Rome, Oslo", {london, paris, tokyo, placed("Berlin", "Europe/Berlin", "BER")}},
        {"a, b, c, d, London", {Unknown{"a"}, Unknown{"b"}, Unknown{"c"}, Unknown{"d"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockPlaces::resolveList(c.text, "Europe/London"), c.list) << c.text;
}

TEST_F(ClockPlacesTest, SlugsAndFoldedForms) {
    struct Case {
        const char* text;
        const char* slug;
    };
    const Case cases[] = {
        {"New York", "new-york"}, {"S\u00E3o Paulo", "sao-paulo"}, {"St. John's", "st-john-s"},
        {"UTC+5:30", "utc-5-30"}, {"Reykjav\u00EDk", "reykjavik"}, {"  ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockPlaces::slug(c.text), c.slug) << c.text;
    EXPECT_EQ(ClockPlaces::folded("  S\u00E3o   Paulo. "), "sao paulo");
    EXPECT_EQ(ClockPlaces::folded("a\tb"), "a\tb");
}

TEST_F(ClockPlacesTest, CitiesGoByTheirCurrentNames) {
    struct Case {
        const char* text;
        Resolution resolution;
    };
    const Case cases[] = {
        {"Yangon", placed("Yangon", "Asia/Yangon", "YAN")},
        {"Nuuk", placed("Nuuk", "America/Nuuk", "NUU")},
        {"Asmara", placed("Asmara", "Africa/Asmara", "ASM")},
        {"Kolkata", placed("Kolkata", "Asia/Kolkata", "CCU")},
        {"Ho Chi Minh City", placed("Ho Chi Minh City", "Asia/Ho_Chi_Minh", "SGN")},
        {"Kathmandu", placed("Kathmandu", "Asia/Kathmandu", "KTM")},
        // A former spelling still finds the place, under its current name.
        {"Rangoon", placed("Yangon", "Asia/Yangon", "YAN")},
        {"godthab", placed("Nuuk", "America/Nuuk", "NUU")},
        {"Asia/Rangoon", placed("Rangoon", "Asia/Rangoon", "RAN")},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockPlaces::resolve(c.text, "UTC"), c.resolution) << c.text;
}

TEST_F(ClockPlacesTest, SuggestionsOfferNoOutdatedSpelling) {
    const double now = 1781006400;
    struct Case {
        const char* typed;
        const char* first;
    };
    const Case cases[] = {
        {"yang", "Yangon"},          {"nuu", "Nuuk"},
        {"asma", "Asmara"},          {"kolk", "Kolkata"},
        {"sai", "Ho Chi Minh City"}, {"ho chi", "Ho Chi Minh City"},
        {"calc", "Kolkata"},
    };
    const std::set<std::string> outdated{"Rangoon", "Godthab",  "Asmera", "Calcutta",   "Saigon",
                                         "Kiev",    "Katmandu", "Faeroe", "Ho Chi Minh"};
    for (const Case& c : cases) {
        const auto list = ClockPlaces::suggestions(c.typed, "UTC", now);
        ASSERT_FALSE(list.empty()) << c.typed;
        EXPECT_EQ(list[0].title, c.first) << c.typed;
        for (const auto& offered : list)
            EXPECT_EQ(outdated.count(offered.title), 0u) << c.typed << ": " << offered.title;
    }
    for (const char* typed : {"ran", "god", "asm", "kie", "kat", "fa", "c", "s", "k"})
        for (const auto& offered : ClockPlaces::suggestions(typed, "UTC", now))
            EXPECT_EQ(outdated.count(offered.title), 0u) << typed << ": " << offered.title;
}

TEST_F(ClockPlacesTest, SuggestionsWhileTyping) {
    // 2026-06-09 noon UTC.
    const double now = 1781006400;
    const auto news = ClockPlaces::suggestions("new", "Europe/London", now);
    ASSERT_GE(news.size(), 2u);
    EXPECT_EQ(news[0].title, "New York");
    EXPECT_EQ(news[1].title, "Delhi");
    EXPECT_EQ(news[0].detail, "Eastern Time \u00B7 " + kMinus + "5h");
    EXPECT_LE(news.size(), 5u);
    for (const char* text : {"a", "sa", "an"}) EXPECT_EQ(ClockPlaces::suggestions(text, "UTC", now).size(), 5u) << text;
    EXPECT_TRUE(ClockPlaces::suggestions("", "UTC", now).empty());
    EXPECT_TRUE(ClockPlaces::suggestions(" \n ", "UTC", now).empty());
    const auto kolkata = ClockPlaces::suggestions("kolk", "Asia/Kolkata", now);
    ASSERT_FALSE(kolkata.empty());
    EXPECT_EQ(kolkata[0].value, "Kolkata");
    EXPECT_EQ(kolkata[0].detail, "India Standard Time \u00B7 Same time");
}

}  // namespace clock_places_test
}  // namespace nimbril
