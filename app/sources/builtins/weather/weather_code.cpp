#include "app/sources/builtins/weather/weather_code.h"

namespace nimbril::WeatherCode {
namespace {

struct Row {
    const char* dayText;
    const char* nightText;  // null: as by day
    const char* daySymbol;
    const char* nightSymbol;  // null: as by day
};

const Row* row(int code) {
    static const Row kSunny{"Sunny", "Clear", "sun.max.fill", "moon.stars.fill"};
    static const Row kMostlySunny{"Mostly sunny", "Mostly clear", "sun.max.fill", "moon.stars.fill"};
    static const Row kPartly{"Partly cloudy", nullptr, "cloud.sun.fill", "cloud.moon.fill"};
    static const Row kCloudy{"Cloudy", nullptr, "cloud.fill", nullptr};
    static const Row kFog{"Fog", nullptr, "cloud.fog.fill", nullptr};
    static const Row kLightDrizzle{"Light drizzle", nullptr, "cloud.drizzle.fill", nullptr};
    static const Row kDrizzle{"Drizzle", nullptr, "cloud.drizzle.fill", nullptr};
    static const Row kHeavyDrizzle{"Heavy drizzle", nullptr, "cloud.drizzle.fill", nullptr};
    static const Row kFreezingDrizzle{"Freezing drizzle", nullptr, "cloud.sleet.fill", nullptr};
    static const Row kLightRain{"Light rain", nullptr, "cloud.rain.fill", nullptr};
    static const Row kRain{"Rain", nullptr, "cloud.rain.fill", nullptr};
    static const Row kHeavyRain{"Heavy rain", nullptr, "cloud.heavyrain.fill", nullptr};
    static const Row kFreezingRain{"Freezing rain", nullptr, "cloud.sleet.fill", nullptr};
    static const Row kLightSnow{"Light snow", nullptr, "cloud.snow.fill", nullptr};
    static const Row kSnow{"Snow", nullptr, "cloud.snow.fill", nullptr};
    static const Row kHeavySnow{"Heavy snow", nullptr, "snowflake", nullptr};
    static const Row kSnowGrains{"Snow grains", nullptr, "cloud.snow.fill", nullptr};
    static const Row kLightShowers{"Light showers", nullptr, "cloud.sun.rain.fill", "cloud.moon.rain.fill"};
    static const Row kShowers{"Showers", nullptr, "cloud.sun.rain.fill", "cloud.moon.rain.fill"};
    static const Row kHeavyShowers{"Heavy showers", nullptr, "cloud.heavyrain.fill", nullptr};
    static const Row kSnowShowers{"Snow showers", nullptr, "cloud.snow.fill", nullptr};
    static const Row kHeavySnowShowers{"Heavy snow showers", nullptr, "cloud.snow.fill", nullptr};
    static const Row kThunder{"Thunderstorms", nullptr, "cloud.bolt.rain.fill", nullptr};
    static const Row kHail{"Thunderstorms with hail", nullptr, "cloud.bolt.rain.fill", nullptr};
    switch (code) {
        case 0:
            return &kSunny;
        case 1:
            return &kMostlySunny;
        case 2:
            return &kPartly;
        case 3:
            return &kCloudy;
        case 45:
        case 48:
            return &kFog;
        case 51:
            return &kLightDrizzle;
        case 53:
            return &kDrizzle;
        case 55:
            return &kHeavyDrizzle;
        case 56:
        case 57:
            return &kFreezingDrizzle;
        case 61:
            return &kLightRain;
        case 63:
            return &kRain;
        case 65:
            return &kHeavyRain;
        case 66:
        case 67:
            return &kFreezingRain;
        case 71:
            return &kLightSnow;
        case 73:
            return &kSnow;
        case 75:
            return &kHeavySnow;
        case 77:
            return &kSnowGrains;
        case 80:
            return &kLightShowers;
        case 81:
            return &kShowers;
        case 82:
            return &kHeavyShowers;
        case 85:
            return &kSnowShowers;
        case 86:
            return &kHeavySnowShowers;
        case 95:
            return &kThunder;
        case 96:
        case 99:
            return &kHail;
        default:
            return nullptr;
    }
}

}  // namespace

WeatherCondition condition(int code, bool isDay) {
    const Row* found = row(code);
    if (!found) return {"Weather", "cloud.sun.fill"};
    if (isDay) return {found->dayText, found->daySymbol};
    return {found->nightText ? found->nightText : found->dayText,
            found->nightSymbol ? found->nightSymbol : found->daySymbol};
}

}  // namespace nimbril::WeatherCode
