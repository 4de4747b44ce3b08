#include <gtest/gtest.h>

#include "app/sources/builtins/weather/weather_code.h"

namespace nimbril::testing {
namespace weather_code_test {

TEST(WeatherCode, GivesTheConditionByDayAndByNight) {
    struct Case {
        int code;
        bool isDay;
        WeatherCondition condition;
    };
    const Case cases[] = {
        {0, true, {"Sunny", "sun.max.fill"}},
        {0, false, {"Clear", "moon.stars.fill"}},
        {1, false, {"Mostly clear", "moon.stars.fill"}},
        {2, false, {"Partly cloudy", "cloud.moon.fill"}},
        {3, false, {"Cloudy", "cloud.fill"}},
        {48, true, {"Fog", "cloud.fog.fill"}},
        {57, true, {"Freezing drizzle", "cloud.sleet.fill"}},
        {65, true, {"Heavy rain", "cloud.heavyrain.fill"}},
        {75, false, {"Heavy snow", "snowflake"}},
        {80, true, {"Light showers", "cloud.sun.rain.fill"}},
        {81, false, {"Showers", "cloud.moon.rain.fill"}},
        {82, false, {"Heavy showers", "cloud.heavyrain.fill"}},
        {99, true, {"Thunderstorms with hail", "cloud.bolt.rain.fill"}},
        {4, true, {"Weather", "cloud.sun.fill"}},
        {100, false, {"Weather", "cloud.sun.fill"}},
        {-1, true, {"Weather", "cloud.sun.fill"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeatherCode::condition(c.code, c.isDay), c.condition) << c.code << (c.isDay ? " day" : " night");
}

}  // namespace weather_code_test
}  // namespace nimbril::testing
