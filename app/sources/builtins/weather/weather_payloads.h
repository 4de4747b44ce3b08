#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/sources/builtins/weather/weather_forecast.h"
#include "app/sources/builtins/weather/weather_place.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::WeatherPayloads {

// The one card's key.
inline constexpr std::string_view kKey = "current";

// Why no forecast is shown.
struct Setup {
    enum class Kind { noCity, lookingUp, notFound, lookupFailed, locating, locationOff, locationFailed };
    Kind kind = Kind::noCity;
    std::string text;  // what was typed, for the lookup kinds
    // locationOff: the desktop has a settings page to turn location services on.
    bool opensSettings = true;

    friend bool operator==(const Setup&, const Setup&) = default;
};

VeskDraft setup(const Setup& reason);
// The place's name over "Getting the forecast…".
VeskDraft loading(const WeatherPlace& place);
// The place's name over "Can’t reach the weather service", with "Try Again".
VeskDraft unreachable(const WeatherPlace& place);
// The temperature now with the last hours as a line, the condition with today's high and low,
// and the next four hours; stale two hours after the fetch. `locale` empty: the current one.
VeskDraft forecast(const WeatherForecast& forecast, const WeatherPlace& place, std::string_view locale = {});

// The hour of `time` alone in the locale's own style ("3 PM", or "15"), in `timeZone`, else in
// this computer's zone.
std::string hourLabel(double time, const std::optional<std::string>& timeZone, std::string_view locale = {});

VeskAction setCity();
VeskAction changeCity();
VeskAction useLocation();

}  // namespace nimbril::WeatherPayloads
