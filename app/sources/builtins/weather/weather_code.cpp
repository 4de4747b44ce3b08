#include "app/sources/builtins/weather/weather_code.h"

namespace nimbril::WeatherCode {
namespace {

// The night texts and symbols are empty where the night looks like the day.
struct Row {
    int first, last;  // the codes the row covers
    const char* dayText;
    const char* nightText;
    const char* daySymbol;
    const char* nightSymbol;
};

constexpr Row kRows[] = {
    {0, 0, "Sunny", "Clear", "sun.max.fill", "moon.stars.fill"},
    {1, 1, "Mostly sunny", "Mostly clear", "sun.max.fill", "moon.stars.fill"},
    {2, 2, "Partly cloudy", "", "cloud.sun.fill", "cloud.moon.fill"},
    {3, 3, "Cloudy", "", "cloud.fill", ""},
    {45, 45, "Fog", "", "cloud.fog.fill", ""},
    {48, 48, "Fog", "", "cloud.fog.fill", ""},
    {51, 51, "Light drizzle", "", "cloud.drizzle.fill", ""},
    {53, 53, "Drizzle", "", "cloud.drizzle.fill", ""},
    {55, 55, "Heavy drizzle", "", "cloud.drizzle.fill", ""},
    {56, 57, "Freezing drizzle", "", "cloud.sleet.fill", ""},
    {61, 61, "Light rain", "", "cloud.rain.fill", ""},
    {63, 63, "Rain", "", "cloud.rain.fill", ""},
    {65, 65, "Heavy rain", "", "cloud.heavyrain.fill", ""},
    {66, 67, "Freezing rain", "", "cloud.sleet.fill", ""},
    {71, 71, "Light snow", "", "cloud.snow.fill", ""},
    {73, 73, "Snow", "", "cloud.snow.fill", ""},
    {75, 75, "Heavy snow", "", "snowflake", ""},
    {77, 77, "Snow grains", "", "cloud.snow.fill", ""},
    {80, 80, "Light showers", "", "cloud.sun.rain.fill", "cloud.moon.rain.fill"},
    {81, 81, "Showers", "", "cloud.sun.rain.fill", "cloud.moon.rain.fill"},
    {82, 82, "Heavy showers", "", "cloud.heavyrain.fill", ""},
    {85, 85, "Snow showers", "", "cloud.snow.fill", ""},
    {86, 86, "Heavy snow showers", "", "cloud.snow.fill", ""},
    {95, 95, "Thunderstorms", "", "cloud.bolt.rain.fill", ""},
    {96, 96, "Thunderstorms with hail", "", "cloud.bolt.rain.fill", ""},
    {99, 99, "Thunderstorms with hail", "", "cloud.bolt.rain.fill", ""},
};

const Row* row(int code) {
    for (const Row& candidate : kRows)
        if (code >= candidate.first && code <= candidate.last) return &candidate;
    return nullptr;
}

}  // namespace

WeatherCondition condition(int code, bool isDay) {
    const Row* found = row(code);
    if (!found) return {"Weather", "cloud.sun.fill"};
    if (isDay) return {found->dayText, found->daySymbol};
    return {*found->nightText ? found->nightText : found->dayText,
            *found->nightSymbol ? found->nightSymbol : found->daySymbol};
}

}  // namespace nimbril::WeatherCode
