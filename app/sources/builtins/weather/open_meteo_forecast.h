#pragma once

#include <string>
#include <string_view>

#include "app/base/result.h"
#include "app/sources/builtins/weather/weather_forecast.h"

namespace nimbril::OpenMeteo {

// The forecast service's address when no other is set.
inline constexpr std::string_view kDefaultForecastBase = "https://api.open-meteo.com";

// The unit asked for; its name is sent as the forecast's "temperature_unit".
enum class Unit { celsius, fahrenheit };
std::string_view unitName(Unit unit);

// Why an answer gave no forecast or no place.
enum class DecodingFailure {
    malformed,                 // not JSON, or a required key missing or of the wrong kind
    missingCurrentConditions,  // no current temperature or weather code
};
std::string_view description(DecodingFailure failure);

// The forecast address under `base` (scheme and host, no path): "/v1/forecast" with the
// coordinates to two decimals, the current, hourly and daily fields the card shows, the unit,
// the place's own time zone, two days and Unix times.
std::string forecastURL(double latitude, double longitude, Unit unit, std::string_view base = kDefaultForecastBase);

// The forecast in a forecast answer, with "now" being the answer's current time: the hours
// after it, the twelve hours up to it (the current temperature last) and the high and low of
// the day it falls in. `fetchedAt` is when the answer arrived.
Result<WeatherForecast, DecodingFailure> decodeForecast(std::string_view body, double fetchedAt);

}  // namespace nimbril::OpenMeteo
