#include <gtest/gtest.h>

#include "app/sources/builtins/clock/clock_places.h"
#include "app/sources/builtins/weather/open_meteo_geocoding.h"
#include "app/sources/builtins/weather/place_query.h"
#include "app/sources/place_suggesters.h"
#include "app/platform/defaults/memory_defaults_store.h"

namespace nimbril {
namespace place_suggesters_test {

// Answers searches from a table of bodies by the name searched for; none answers nothing,
// like a computer without network. Every address asked for is kept.
class FakeGeocodingClient final : public WebFetcher {
public:
    void get(const std::string& url, Done done) override {
        urls.push_back(url);
        if (!online) return done(std::nullopt);
        done(body);
    }

    bool online = true;
    std::string body;
    std::vector<std::string> urls;
};

std::vector<std::string> values(const OptionSuggester::Suggestions& list) {
    std::vector<std::string> result;
    for (const auto& s : list) result.push_back(s.value);
    return result;
}

OptionSuggester::Suggestions named(std::initializer_list<const char*> names) {
    OptionSuggester::Suggestions list;
    for (const char* name : names) list.push_back({name, std::nullopt, name});
    return list;
}

TEST(OptionSuggesterTest, EntryIsTheLastPieceOfAListTrimmed) {
    OptionSuggester list{true, "", nullptr, nullptr};
    OptionSuggester single{false, "", nullptr, nullptr};
    EXPECT_EQ(list.entry("London, Tok"), "Tok");
    EXPECT_EQ(list.entry("London, "), "");
    EXPECT_EQ(list.entry("  Tokyo \n"), "Tokyo");
    EXPECT_EQ(single.entry(" Portland, OR "), "Portland, OR");
}

TEST(OptionSuggesterTest, ReplacingKeepsEarlierEntriesOfAListOnly) {
    OptionSuggester list{true, "", nullptr, nullptr};
    OptionSuggester single{false, "", nullptr, nullptr};
    EXPECT_EQ(list.replacingEntry("London, Tok", "Tokyo"), "London, Tokyo");
    EXPECT_EQ(list.replacingEntry("London,Tok", "Tokyo"), "London, Tokyo");
    EXPECT_EQ(list.replacingEntry("Paris, London , Tok", "Tokyo"), "Paris, London, Tokyo");
    EXPECT_EQ(list.replacingEntry("Lon", "London"), "London");
    EXPECT_EQ(single.replacingEntry("Portland, O", "Portland, Oregon"), "Portland, Oregon");
}

TEST(OptionSuggesterTest, MergedKeepsTheFirstListAndAddsNewValuesUpToFive) {
    auto remote = named({"b", "x", "y", "z"});
    EXPECT_EQ(values(OptionSuggester::merged(named({"a", "b", "c"}), remote)),
              (std::vector<std::string>{"a", "b", "c", "x", "y"}));
    EXPECT_EQ(values(OptionSuggester::merged(named({"1", "2", "3", "4", "5", "6", "7"}), remote)),
              (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(values(OptionSuggester::merged({}, named({"a", "a", "b"}))), (std::vector<std::string>{"a", "b"}));
}

TEST(PlaceQueryTest, SplitsAtTheFirstCommaAndExpandsNicknames) {
    struct Case {
        const char* text;
        const char* city;
        std::optional<std::string> region;
    };
    const Case cases[] = {{"Portland, OR", "Portland", "OR"}, {"  sf ", "San Francisco", std::nullopt},
                          {"Paris,", "Paris", std::nullopt},  {", Oregon", "Oregon", std::nullopt},
                          {"a, b, c", "a", "b, c"},           {"", "", std::nullopt}};
    for (const auto& c : cases) {
        const PlaceQuery query(c.text);
        EXPECT_EQ(query.city, c.city) << c.text;
        EXPECT_EQ(query.region, c.region) << c.text;
    }
}

TEST(PlaceQueryTest, RegionsMatchCountriesAliasesRegionsAndStateCodes) {
    const std::optional<std::string> none;
    EXPECT_TRUE(PlaceQuery::matches("uk", "GB", "United Kingdom", "England"));
    EXPECT_TRUE(PlaceQuery::matches("france", "FR", "France", none));
    EXPECT_TRUE(PlaceQuery::matches("oregon", "US", "United States", "Oregon"));
    EXPECT_TRUE(PlaceQuery::matches("OR", "US", "United States", "Oregon"));
    EXPECT_FALSE(PlaceQuery::matches("ME", "US", "United States", "Oregon"));
    EXPECT_FALSE(PlaceQuery::matches("xx", "US", "United States", "Oregon"));
    EXPECT_TRUE(PlaceQuery::matches("xx", "US", "United States", none));
    EXPECT_FALSE(PlaceQuery::matches("OR", "CA", "Canada", "Ontario"));
}

const char* kPortlandAnswer = R"({"results": [
    {"name": "Portland", "country_code": "US", "country": "United States", "admin1": "Oregon",
     "timezone": "America/Los_Angeles", "population": 632309},
    {"name": "Portland", "country_code": "US", "country": "United States", "admin1": "Maine",
     "timezone": "America/New_York", "population": 66881},
    {"name": "Portland", "country_code": "US", "country": "United States", "admin1": "Oregon",
     "timezone": "America/Los_Angeles", "population": 5000},
    {"name": "Portlandia", "country_code": "US", "admin1": "Nowhere", "population": 12},
    {"name": "Port Louis", "country_code": "MU", "country": "Mauritius", "population": 150000},
    {"name": "Portland", "country_code": "AU", "country": "Australia", "admin1": "Victoria",
     "timezone": "Australia/Melbourne"}
]})";

TEST(OpenMeteoGeocodingTest, PlacesMustBeginWithTheCityAndBeTownsOfAThousand) {
    const auto places = OpenMeteo::decodePlaces(kPortlandAnswer, "portland, or");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].region(), "Oregon, United States");
    EXPECT_EQ(places[1].admin1, "Maine");
    EXPECT_TRUE(OpenMeteo::decodePlaces("not json", "portland").empty());
    EXPECT_TRUE(OpenMeteo::decodePlaces(R"({"results": 3})", "portland").empty());
    EXPECT_TRUE(OpenMeteo::decodePlaces(R"({})", "portland").empty());
    EXPECT_EQ(OpenMeteo::decodePlaces(R"({"results":[{"name":"Zürich","population":400000}]})", "zur").size(), 1u);
}

TEST(OpenMeteoGeocodingTest, SuggestionsFilterByRegionAndSkipRepeatedValues) {
    const auto places = OpenMeteo::decodePlaces(kPortlandAnswer, "Portland");
    EXPECT_EQ(values(OpenMeteo::suggestions(places, "Portland")),
              (std::vector<std::string>{"Portland, Oregon", "Portland, Maine"}));
    const auto oregon = OpenMeteo::suggestions(places, "Portland, OR");
    ASSERT_EQ(oregon.size(), 1u);
    EXPECT_EQ(oregon[0], (OptionSuggestion{"Portland", "Oregon, United States", "Portland, Oregon"}));
}

TEST(OpenMeteoGeocodingTest, SearchAddressCarriesTheCityOnlyAndNeedsOne) {
    EXPECT_EQ(OpenMeteo::geocodingURL("San José, CR", 10, "en", "https://geo.example/"),
              "https://geo.example/v1/search?name=San%20Jos%C3%A9&count=10&language=en&format=json");
    EXPECT_EQ(OpenMeteo::geocodingURL("nyc", std::nullopt, "de", "https://geo.example"),
              "https://geo.example/v1/search?name=New%20York&count=1&language=de&format=json");
    EXPECT_EQ(OpenMeteo::geocodingURL(", ", 10, "en"), std::nullopt);
}

TEST(ClockPlaceOffsetsTest, OffsetTextNamesHoursAndMinutes) {
    EXPECT_EQ(ClockPlaces::offsetText(19800), "+5h 30m");
    EXPECT_EQ(ClockPlaces::offsetText(-2700), "\u221245m");
    EXPECT_EQ(ClockPlaces::offsetText(-3600), "\u22121h");
    EXPECT_EQ(ClockPlaces::offsetText(0), "Same time");
}

TEST(ClockPlaceOffsetsTest, TypedPlacesResolveToZonesAndSuggestTheirOffset) {
    EXPECT_EQ(ClockPlaces::resolve("america/chicago", "UTC"),
              ClockPlaces::Resolution(ClockPlaces::Place{"Chicago", "America/Chicago", "CHI"}));
    EXPECT_EQ(ClockPlaces::resolve(" Tokyo ", "UTC"),
              ClockPlaces::Resolution(ClockPlaces::Place{"Tokyo", "Asia/Tokyo", "TYO"}));
    EXPECT_EQ(ClockPlaces::resolve("Atlantis", "UTC"), ClockPlaces::Resolution(ClockPlaces::Unknown{"Atlantis"}));

    // 8 January 2025: Tokyo is nine hours ahead of London.
    const auto list = ClockPlaces::suggestions("tok", "Europe/London", 1736330400.0);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].value, "Tokyo");
    ASSERT_TRUE(list[0].detail);
    EXPECT_NE(list[0].detail->find("+9h"), std::string::npos) << *list[0].detail;
    EXPECT_LE(ClockPlaces::suggestions("a", "UTC", 0).size(), 5u);
    EXPECT_TRUE(ClockPlaces::suggestions("  ", "UTC", 0).empty());
}

TEST(ClockPlaceOffsetsTest, GeocodedPlacesSuggestAValueThatReadsBackToTheirZone) {
    const GeocodedPlace london{"London", "GB", "United Kingdom", "England", "Europe/London"};
    const auto exact = ClockPlaces::suggestion(london, "Europe/London", 1736330400.0);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->value, "London");
    EXPECT_EQ(exact->detail->rfind("England, United Kingdom · ", 0), 0u) << *exact->detail;

    // Portland in Oregon is the city table's; the one in Maine is named with its zone.
    const GeocodedPlace oregon{"Portland", "US", "United States", "Oregon", "America/Los_Angeles"};
    EXPECT_EQ(ClockPlaces::suggestion(oregon, "UTC", 0)->value, "Portland");
    const GeocodedPlace maine{"Portland", "US", "United States", "Maine", "America/New_York"};
    EXPECT_EQ(ClockPlaces::suggestion(maine, "UTC", 0)->value, "Portland (America/New_York)");
    EXPECT_EQ(ClockPlaces::suggestion({"Nowhere", {}, {}, {}, std::nullopt}, "UTC", 0), std::nullopt);
    EXPECT_EQ(ClockPlaces::suggestion({"Nowhere", {}, {}, {}, "Mars/Olympus"}, "UTC", 0), std::nullopt);
}

class PlaceSuggestersTest : public ::testing::Test {
protected:
    PlaceSuggesters make() { return PlaceSuggesters({client, clock, "https://geo.example", "Europe/London", "en"}); }

    OptionSuggester::Suggestions more(const OptionSuggester& suggester, const std::string& text) {
        std::optional<OptionSuggester::Suggestions> answer;
        suggester.more(text, [&](OptionSuggester::Suggestions list) { answer = std::move(list); });
        EXPECT_TRUE(answer) << "every search answers";
        return answer.value_or(OptionSuggester::Suggestions{});
    }

    std::shared_ptr<FakeGeocodingClient> client = std::make_shared<FakeGeocodingClient>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1736330400.0);
};

TEST_F(PlaceSuggestersTest, OnlyTheClockAndTheWeatherHavePlaceOptions) {
    const auto suggesters = make();
    EXPECT_TRUE(suggesters.suggesters("builtin.timer").empty());
    const auto clock = suggesters.suggesters("builtin.clock");
    ASSERT_EQ(clock.count("places"), 1u);
    EXPECT_TRUE(clock.at("places").isList);
    EXPECT_EQ(clock.at("places").prompt, "Add a city…");
    const auto weather = suggesters.suggesters("builtin.weather");
    ASSERT_EQ(weather.count("city"), 1u);
    EXPECT_FALSE(weather.at("city").isList);
    EXPECT_EQ(weather.at("city").prompt, "Search for a city…");
    EXPECT_TRUE(weather.at("city").instant("Portland").empty());
}

TEST_F(PlaceSuggestersTest, SearchesStartAtThreeLettersForTheClockAndTwoForTheWeather) {
    client->body = kPortlandAnswer;
    const auto suggesters = make();
    const auto clock = suggesters.suggesters("builtin.clock").at("places");
    const auto weather = suggesters.suggesters("builtin.weather").at("city");

    EXPECT_TRUE(more(clock, "Po").empty());
    EXPECT_TRUE(client->urls.empty());
    EXPECT_TRUE(more(weather, "P").empty());
    EXPECT_TRUE(client->urls.empty());

    EXPECT_EQ(values(more(weather, "Po")),
              (std::vector<std::string>{"Portland, Oregon", "Portland, Maine", "Port Louis"}));
    EXPECT_EQ(client->urls.back(), "https://geo.example/v1/search?name=Po&count=10&language=en&format=json");

    EXPECT_EQ(values(more(weather, "Portland")), (std::vector<std::string>{"Portland, Oregon", "Portland, Maine"}));
    const auto clockAnswer = more(clock, "Portland");
    // Repeats are left for merging with the instant suggestions to drop. The Oregon one is the
    // city table's Portland, so its name alone reads back to its zone.
    EXPECT_EQ(values(clockAnswer), (std::vector<std::string>{"Portland", "Portland (America/New_York)", "Portland"}));
    EXPECT_EQ(client->urls.size(), 3u);
}

TEST_F(PlaceSuggestersTest, WithoutNetworkSearchesAnswerNothingButInstantSuggestionsStay) {
    client->online = false;
    const auto clock = make().suggesters("builtin.clock").at("places");
    EXPECT_TRUE(more(clock, "Tokyo").empty());
    EXPECT_EQ(client->urls.size(), 1u);
    EXPECT_FALSE(clock.instant("Tokyo").empty());
}

TEST(PlaceSuggestersSettingTest, TheServiceAddressIsAnHttpsSettingOrTheStandardOne) {
    MemoryDefaultsStore settings;
    EXPECT_EQ(PlaceSuggesters::geocodingBase(settings), "https://geocoding-api.open-meteo.com");
    for (const char* refused : {"http://geo.example", "https://", "ftp://geo.example", "geo.example"}) {
        settings.set(PlaceSuggesters::kGeocodingBaseKey, std::string(refused));
        EXPECT_EQ(PlaceSuggesters::geocodingBase(settings), "https://geocoding-api.open-meteo.com") << refused;
    }
    settings.set(PlaceSuggesters::kGeocodingBaseKey, std::string("https://geo.example:8443"));
    EXPECT_EQ(PlaceSuggesters::geocodingBase(settings), "https://geo.example:8443");
}

}  // namespace place_suggesters_test
}  // namespace nimbril
