#pragma once

#include <string>

namespace nimbril {

// A short English description of the weather and the symbol that shows it.
struct WeatherCondition {
    std::string text;
    std::string symbol;

    friend bool operator==(const WeatherCondition&, const WeatherCondition&) = default;
};

namespace WeatherCode {

// The condition of a WMO weather code, in its night form where day and night differ and
// `isDay` is false; "Weather" for a code it does not know.
WeatherCondition condition(int code, bool isDay);

}  // namespace WeatherCode
}  // namespace nimbril
