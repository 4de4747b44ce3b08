#include "app/sources/builtins/weather/weather_payloads.h"

#include <cmath>

#include "app/design/formatting.h"
#include "app/sources/builtins/weather/weather_code.h"

namespace nimbril::WeatherPayloads {
namespace {

constexpr const char* kIcon = "cloud.sun.fill";
constexpr const char* kCityPlaceholder = "City (like Portland, OR)";
constexpr double kStaleSeconds = 7200;

VeskDraft message(std::string title, std::string subtitle, std::vector<VeskAction> actions) {
    VeskDraft draft;
    draft.key = std::string(kKey);
    draft.title = std::move(title);
    draft.subtitle = std::move(subtitle);
    draft.icon = kIcon;
    draft.content = messageStatContent();
    draft.actions = std::move(actions);
    return draft;
}

VeskAction cityAction(const char* label, VeskAction::Role role) {
    VeskAction action = VeskAction::button("city", label, role, "magnifyingglass");
    action.input = VeskAction::Input::Text;
    action.placeholder = kCityPlaceholder;
    return action;
}

// Whole degrees, halves away from zero.
TypedValue degrees(double temperature) { return TypedValue::number(std::round(temperature), "°", 0); }

std::string degreesText(double temperature, std::string_view locale) {
    return Formatting::number(std::round(temperature), "°", 0, Formatting::Density::regular, locale);
}

}  // namespace

VeskAction setCity() { return cityAction("Set City", VeskAction::Role::Primary); }
VeskAction changeCity() { return cityAction("Change City", VeskAction::Role::Default); }
VeskAction useLocation() {
    return VeskAction::button("locate", "My Location", VeskAction::Role::Default, "location.fill");
}

VeskDraft setup(const Setup& reason) {
    using Kind = Setup::Kind;
    switch (reason.kind) {
        case Kind::noCity:
            return message("Weather", "No city set yet", {setCity(), useLocation()});
        case Kind::lookingUp:
            return message("Weather", "Looking up “" + reason.text + "”…", {});
        case Kind::notFound:
            return message("Weather", "Couldn’t find “" + reason.text + "”. Try another spelling.",
                           {setCity(), useLocation()});
        case Kind::lookupFailed:
            return message("Weather", "Couldn’t look up “" + reason.text + "”. Check your connection.",
                           {setCity(), useLocation()});
        case Kind::locating:
            return message("Weather", "Finding your location…", {});
        case Kind::locationOff:
            if (!reason.opensSettings)
                return message("Weather",
                               "Location access is off. Set a city, or turn on location services in your system "
                               "settings.",
                               {setCity()});
            return message(
                "Weather", "Location access is off",
                {setCity(), VeskAction::button("settings", "Open Settings", VeskAction::Role::Default, "gearshape")});
        case Kind::locationFailed:
            return message(
                "Weather", "Couldn’t find where this computer is",
                {setCity(), VeskAction::button("locate", "Try Again", VeskAction::Role::Default, "location.fill")});
    }
    return message("Weather", "No city set yet", {setCity(), useLocation()});
}

VeskDraft loading(const WeatherPlace& place) { return message(place.name, "Getting the forecast…", {}); }

VeskDraft unreachable(const WeatherPlace& place) {
    return message(place.name, "Can’t reach the weather service",
                   {VeskAction::button("retry", "Try Again", VeskAction::Role::Primary, "arrow.clockwise")});
}

VeskDraft forecast(const WeatherForecast& forecast, const WeatherPlace& place, std::string_view locale) {
    const WeatherCondition condition = WeatherCode::condition(forecast.code, forecast.isDay);
    VeskDraft draft;
    draft.key = std::string(kKey);
    draft.title = place.name;
    std::string subtitle = condition.text;
    if (forecast.high && forecast.low)
        subtitle += " · H " + degreesText(*forecast.high, locale) + " L " + degreesText(*forecast.low, locale);
    draft.subtitle = std::move(subtitle);
    draft.icon = condition.symbol;
    StatContent stat;
    stat.value = degrees(forecast.temperature);
    if (forecast.recent.size() >= 2) stat.series = forecast.recent;
    draft.content = std::move(stat);
    for (const auto& hour : forecast.hours) {
        if (draft.facts.size() == kMaxCardFacts) break;
        draft.facts.push_back({hourLabel(hour.time, forecast.timeZone, locale), degrees(hour.temperature)});
    }
    draft.actions = {changeCity()};
    draft.staleAfter = forecast.fetchedAt + kStaleSeconds;
    return draft;
}

std::string hourLabel(double time, const std::optional<std::string>& timeZone, std::string_view locale) {
    // "j" is the hour in the locale's own cycle, with its short day-period marker where it has one.
    return Formatting::withSkeleton(time, "j", timeZone, locale);
}

}  // namespace nimbril::WeatherPayloads
