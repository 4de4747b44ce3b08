#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/weather/open_meteo_forecast.h"
#include "tests/support/comma_locale.h"

namespace nimbril::testing {
namespace open_meteo_forecast_test {

using nlohmann::json;
using OpenMeteo::DecodingFailure;

constexpr double kMidnight = 1'773'100'800;  // a day's start, UTC
constexpr double kHour = 3600;
constexpr double kNow = kMidnight + 10.5 * kHour;

json current(json extra = json::object()) {
    json value = {{"time", kNow}, {"temperature_2m", 18.4}, {"weather_code", 2}};
    value.update(extra);
    return value;
}

std::string body(json document) { return document.dump(); }

TEST(OpenMeteoForecastURL, SendsTheFieldsInOrderWithTwoDecimalsWhateverTheLocale) {
    std::string url;
    {
        // A locale with a decimal comma must not change the address.
        const testing::CommaDecimalLocale comma;
        ASSERT_TRUE(comma.tookEffect());
        url = OpenMeteo::forecastURL(37.77493, -122.41942, OpenMeteo::Unit::fahrenheit, "https://forecast.example/");
    }
    EXPECT_EQ(url,
              "https://forecast.example/v1/forecast?latitude=37.77&longitude=-122.42"
              "&current=temperature_2m,apparent_temperature,weather_code,is_day"
              "&hourly=temperature_2m,weather_code,is_day"
              "&daily=weather_code,temperature_2m_max,temperature_2m_min"
              "&temperature_unit=fahrenheit&timezone=auto&forecast_days=2&timeformat=unixtime");
    EXPECT_NE(OpenMeteo::forecastURL(1, 2, OpenMeteo::Unit::celsius).find("&temperature_unit=celsius&"),
              std::string::npos);
    EXPECT_EQ(
        OpenMeteo::forecastURL(1, 2, OpenMeteo::Unit::celsius).rfind("https://api.open-meteo.com/v1/forecast?", 0), 0u);
}

TEST(OpenMeteoForecast, ReadsFractionsUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    const auto forecast = OpenMeteo::decodeForecast(
        R"({"timezone":"Europe/Berlin","current":{"time":)" + std::to_string(std::int64_t(kNow)) +
            R"(,"temperature_2m":18.4,"apparent_temperature":-0.75,"weather_code":2}})",
        kNow);
    ASSERT_TRUE(forecast.ok());
    EXPECT_DOUBLE_EQ(forecast->temperature, 18.4);
    EXPECT_EQ(forecast->apparentTemperature, -0.75);
}

TEST(OpenMeteoForecast, ReadsTheCurrentConditions) {
    const auto forecast = OpenMeteo::decodeForecast(
        body({{"timezone", "Europe/Paris"}, {"current", current({{"apparent_temperature", 17.1}, {"is_day", 0}})}}),
        kNow + 3);
    ASSERT_TRUE(forecast.ok());
    EXPECT_EQ(forecast->fetchedAt, kNow + 3);
    EXPECT_EQ(forecast->temperature, 18.4);
    EXPECT_EQ(forecast->apparentTemperature, 17.1);
    EXPECT_EQ(forecast->code, 2);
    EXPECT_FALSE(forecast->isDay);
    EXPECT_EQ(forecast->timeZone, "Europe/Paris");
    // Without hourly data the line holds the current temperature alone.
    EXPECT_EQ(forecast->recent, std::vector<double>{18.4});
    EXPECT_TRUE(forecast->hours.empty());
    EXPECT_FALSE(forecast->high);
    EXPECT_FALSE(forecast->low);
}

TEST(OpenMeteoForecast, MissingOrNullDayFlagsMeanDaytime) {
    struct Case {
        const char* name;
        std::optional<json> isDay;  // none: the key is left out
    };
    for (const Case& c : {Case{"absent", std::nullopt}, Case{"null", json(nullptr)}, Case{"one", json(1)}}) {
        json now = current();
        if (c.isDay) now["is_day"] = *c.isDay;
        json document = {{"current", now},
                         {"hourly", {{"time", {kNow + kHour, kNow + 2 * kHour}}, {"temperature_2m", {10, 11}}}}};
        const auto forecast = OpenMeteo::decodeForecast(body(document), kNow);
        ASSERT_TRUE(forecast.ok()) << c.name;
        EXPECT_TRUE(forecast->isDay) << c.name;
        ASSERT_EQ(forecast->hours.size(), 2u);
        EXPECT_TRUE(forecast->hours[0].isDay);
        EXPECT_TRUE(forecast->hours[1].isDay);
        EXPECT_FALSE(forecast->hours[0].code);
    }
}

TEST(OpenMeteoForecast, SplitsTheHoursAtNowAndSkipsNullTemperatures) {
    // From 22:00 the day before to 13:00: 22:00 lies more than twelve hours back, 23:00 to
    // 10:00 are recent, 11:00 on are coming; 03:00 and 12:00 have no temperature.
    json times = json::array(), temperatures = json::array(), codes = json::array(), isDay = json::array();
    for (int hour = -2; hour <= 13; ++hour) {
        times.push_back(kMidnight + hour * kHour);
        temperatures.push_back(hour == 3 || hour == 12 ? json(nullptr) : json(hour + 0.5));
        codes.push_back(hour == 11 ? json(nullptr) : json(hour + 100));
        isDay.push_back(hour >= 7 && hour < 13 ? 1 : 0);
    }
    codes.erase(codes.size() - 1);  // shorter than the times: the last hour has no code
    const auto forecast = OpenMeteo::decodeForecast(
        body({{"current", current()},
              {"hourly",
               {{"time", times}, {"temperature_2m", temperatures}, {"weather_code", codes}, {"is_day", isDay}}}}),
        kNow);
    ASSERT_TRUE(forecast.ok());
    std::vector<double> recent;
    for (int hour = -1; hour <= 10; ++hour)
        if (hour != 3) recent.push_back(hour + 0.5);
    recent.push_back(18.4);
    EXPECT_EQ(forecast->recent, recent);
    const std::vector<WeatherForecast::Hour> hours{
        {kMidnight + 11 * kHour, 11.5, std::nullopt, true},
        {kMidnight + 13 * kHour, 13.5, std::nullopt, false},
    };
    EXPECT_EQ(forecast->hours, hours);
}

TEST(OpenMeteoForecast, HighAndLowComeFromTheDayNowFallsIn) {
    struct Case {
        const char* name;
        json daily;
        std::optional<double> high, low;
    };
    const Case cases[] = {
        {"today and tomorrow",
         {{"time", {kMidnight, kMidnight + 24 * kHour}},
          {"temperature_2m_max", {21.2, 25}},
          {"temperature_2m_min", {13.6, 15}}},
         21.2,
         13.6},
        {"every day after now",
         {{"time", {kNow + 1, kNow + 24 * kHour}}, {"temperature_2m_max", {21, 25}}, {"temperature_2m_min", {13, 15}}},
         std::nullopt,
         std::nullopt},
        {"today's maximum null, minimum list short",
         {{"time", {kMidnight}}, {"temperature_2m_max", {nullptr}}, {"temperature_2m_min", json::array()}},
         std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto forecast = OpenMeteo::decodeForecast(body({{"current", current()}, {"daily", c.daily}}), kNow);
        ASSERT_TRUE(forecast.ok()) << c.name;
        EXPECT_EQ(forecast->high, c.high) << c.name;
        EXPECT_EQ(forecast->low, c.low) << c.name;
    }
}

TEST(OpenMeteoForecast, DamagedOrIncompleteAnswersFail) {
    struct Case {
        const char* name;
        std::string body;
        DecodingFailure failure;
    };
    const json hourly = {{"time", {kNow + kHour}}, {"temperature_2m", {1}}};
    const json daily = {{"time", {kMidnight}}, {"temperature_2m_max", {1}}, {"temperature_2m_min", {1}}};
    const Case cases[] = {
        {"not JSON", "<html>", DecodingFailure::malformed},
        {"a list", "[]", DecodingFailure::malformed},
        {"no current", body({{"hourly", hourly}}), DecodingFailure::malformed},
        {"no current time", body({{"current", {{"temperature_2m", 1}, {"weather_code", 1}}}}),
         DecodingFailure::malformed},
        {"hourly without temperatures", body({{"current", current()}, {"hourly", {{"time", {kNow}}}}}),
         DecodingFailure::malformed},
        {"hourly without times", body({{"current", current()}, {"hourly", {{"temperature_2m", {1}}}}}),
         DecodingFailure::malformed},
        {"daily without minimum",
         body({{"current", current()}, {"daily", {{"time", {kMidnight}}, {"temperature_2m_max", {1}}}}}),
         DecodingFailure::malformed},
        {"a code with a fraction", body({{"current", current({{"weather_code", 2.5}})}}), DecodingFailure::malformed},
        {"a temperature as text", body({{"current", current({{"temperature_2m", "warm"}})}}),
         DecodingFailure::malformed},
        {"no temperature", body({{"current", current({{"temperature_2m", nullptr}})}, {"hourly", hourly}}),
         DecodingFailure::missingCurrentConditions},
        {"no code", body({{"current", {{"time", kNow}, {"temperature_2m", 3}}}, {"daily", daily}}),
         DecodingFailure::missingCurrentConditions},
        {"damaged hourly and no temperature",
         body({{"current", current({{"temperature_2m", nullptr}})}, {"hourly", {{"time", "soon"}}}}),
         DecodingFailure::malformed},
    };
    for (const auto& c : cases) {
        const auto forecast = OpenMeteo::decodeForecast(c.body, kNow);
        ASSERT_FALSE(forecast.ok()) << c.name;
        EXPECT_EQ(forecast.error(), c.failure) << c.name;
    }
}

TEST(OpenMeteoForecast, AnUnknownZoneIsLeftOut) {
    const auto forecast = OpenMeteo::decodeForecast(body({{"timezone", "Mars/Olympus"}, {"current", current()}}), kNow);
    ASSERT_TRUE(forecast.ok());
    EXPECT_FALSE(forecast->timeZone);
}

}  // namespace open_meteo_forecast_test
}  // namespace nimbril::testing
