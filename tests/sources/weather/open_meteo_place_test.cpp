#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/weather/open_meteo_geocoding.h"
#include "app/sources/builtins/weather/weather_place.h"

namespace nimbril::testing {
namespace open_meteo_place_test {

using nlohmann::json;

json result(const char* name, double latitude, const char* code, const char* country, const char* admin1) {
    json value = {{"name", name}, {"latitude", latitude}, {"longitude", -latitude}};
    if (code) value["country_code"] = code;
    if (country) value["country"] = country;
    if (admin1) value["admin1"] = admin1;
    return value;
}

std::string answer(std::initializer_list<json> results) { return json{{"results", json(results)}}.dump(); }

TEST(OpenMeteoLookup, TheTypedCityDecidesNameAndCount) {
    struct Case {
        const char* typed;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {"Portland, OR", "https://geo.example/v1/search?name=Portland&count=10&language=en&format=json"},
        {"sf", "https://geo.example/v1/search?name=San%20Francisco&count=1&language=en&format=json"},
        {"SF, CA", "https://geo.example/v1/search?name=San%20Francisco&count=10&language=en&format=json"},
        {" , ,  ", std::nullopt},
        {",", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenMeteo::geocodingURL(c.typed, std::nullopt, "en", "https://geo.example"), c.url) << c.typed;
}

TEST(OpenMeteoLookup, PicksTheFirstResultInTheWantedRegion) {
    const std::string portlands = answer({result("Portland", 43.66, "US", "United States", "Maine"),
                                          result("Portland", 45.52, "US", "United States", "Oregon")});
    const std::string sanFranciscos = answer({result("San Francisco", 1, "AR", "Argentina", "Cordoba"),
                                              result("San Francisco", 2, "CA", "Canada", "Quebec"),
                                              result("San Francisco", 3, "US", "United States", "California")});
    const std::string parises = answer({result("Paris", 33.66, "US", "United States", "Texas"),
                                        result("Paris", 48.85, "FR", "France", "Ile-de-France"),
                                        result("Paris", 51.5, "GB", "United Kingdom", "England")});
    const std::string springfields = answer({result("Springfield", 37.2, "US", "United States", "Missouri"),
                                             result("Springfield", 39.8, "US", "United States", "Illinois")});
    struct Case {
        const char* typed;
        const std::string& body;
        std::optional<double> latitude;  // of the place chosen; none when none fits
    };
    const Case cases[] = {
        {"Portland, OR", portlands, 45.52},             // the state's postal code
        {"Portland", portlands, 43.66},                 // no region: the first result
        {"SF, CA", sanFranciscos, 2},                   // the country code comes before the state
        {"Paris, uk", parises, 51.5},                   // a country alias
        {"Paris, France", parises, 48.85},              // the country's name
        {"Springfield, Illinois", springfields, 39.8},  // the first-level region
        {"Portland, Nowhere", portlands, std::nullopt},
        {"Portland, OR", json::object().dump(), std::nullopt},  // an error answer without results
    };
    for (const auto& c : cases) {
        const auto place = OpenMeteo::decodePlace(c.body, c.typed);
        ASSERT_TRUE(place.ok()) << c.typed;
        ASSERT_EQ(place.value().has_value(), c.latitude.has_value()) << c.typed;
        if (!c.latitude) continue;
        EXPECT_EQ(place.value()->latitude, *c.latitude) << c.typed;
        EXPECT_EQ(place.value()->longitude, -*c.latitude) << c.typed;
        EXPECT_EQ(place.value()->query, std::string(c.typed)) << c.typed;
        EXPECT_FALSE(place.value()->isCurrentLocation);
    }
    const auto portland = OpenMeteo::decodePlace(portlands, "Portland, OR");
    EXPECT_EQ(portland.value()->name, "Portland");
}

TEST(OpenMeteoLookup, DamagedAnswersFail) {
    const char* bodies[] = {
        "not json",
        R"({"results": {"name": "Paris"}})",
        R"({"results": [{"name": "Paris", "latitude": 48.85}]})",
        R"({"results": [{"latitude": 48.85, "longitude": 2.35}]})",
        R"({"results": [{"name": "Paris", "latitude": "48.85", "longitude": 2.35}]})",
    };
    for (const char* body : bodies) EXPECT_FALSE(OpenMeteo::decodePlace(body, "Paris").ok()) << body;
}

TEST(WeatherPlaceJson, KeepsTheFieldNamesAndWritesTheQueryOnlyWhenThere) {
    const WeatherPlace typed{"Portland", 45.52, -122.68, false, "Portland, OR"};
    const WeatherPlace located{"My Location", 1.5, 2.5, true, std::nullopt};
    EXPECT_EQ(json(typed), json::parse(R"({"name":"Portland","latitude":45.52,"longitude":-122.68,
        "isCurrentLocation":false,"query":"Portland, OR"})"));
    EXPECT_FALSE(json(located).contains("query"));
    EXPECT_EQ(json(typed).get<WeatherPlace>(), typed);
    EXPECT_EQ(json(located).get<WeatherPlace>(), located);
    for (const char* required : {"name", "latitude", "longitude", "isCurrentLocation"}) {
        json partial = json(typed);
        partial.erase(required);
        EXPECT_THROW(partial.get<WeatherPlace>(), json::exception) << required;
    }
}

}  // namespace open_meteo_place_test
}  // namespace nimbril::testing
