#include "app/sources/builtins/weather/open_meteo_forecast.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>
#include <unicode/timezone.h>

namespace nimbril::OpenMeteo {
namespace {

using json = nlohmann::json;

// Thrown inside decoding only; decodeForecast turns it into its failure.
struct Malformed {};

// Two decimals with a point whatever the process's locale says.
std::string coordinate(double degrees) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed, 2);
    if (written.ec != std::errc()) return "0.00";
    return std::string(buffer, written.ptr);
}

const json* member(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

double number(const json& value) {
    if (!value.is_number()) throw Malformed{};
    const double read = value.get<double>();
    if (!std::isfinite(read)) throw Malformed{};
    return read;
}

// An integer the service sent, possibly written with a fraction of zero.
int integer(const json& value) {
    const double read = number(value);
    if (read != std::trunc(read) || std::fabs(read) > std::numeric_limits<int>::max()) throw Malformed{};
    return static_cast<int>(read);
}

std::optional<double> optionalNumber(const json* value) {
    if (!value) return std::nullopt;
    return number(*value);
}

std::optional<int> optionalInteger(const json* value) {
    if (!value) return std::nullopt;
    return integer(*value);
}

const json& requiredArray(const json& object, const char* key) {
    const json* found = member(object, key);
    if (!found || !found->is_array()) throw Malformed{};
    return *found;
}

const json* optionalArray(const json& object, const char* key) {
    const json* found = member(object, key);
    if (found && !found->is_array()) throw Malformed{};
    return found;
}

std::vector<double> times(const json& list) {
    std::vector<double> read;
    for (const auto& value : list) read.push_back(number(value));
    return read;
}

// The element at `index` of a list of number-or-null; none when null or past its end.
const json* element(const json* list, std::size_t index) {
    if (!list || index >= list->size() || (*list)[index].is_null()) return nullptr;
    return &(*list)[index];
}

void readHourly(const json& hourly, double now, WeatherForecast& forecast, std::vector<double>& past) {
    if (!hourly.is_object()) throw Malformed{};
    const std::vector<double> time = times(requiredArray(hourly, "time"));
    const json& temperatures = requiredArray(hourly, "temperature_2m");
    const json* codes = optionalArray(hourly, "weather_code");
    const json* isDay = optionalArray(hourly, "is_day");
    for (std::size_t i = 0; i < time.size(); ++i) {
        const json* temperature = element(&temperatures, i);
        if (!temperature) continue;
        if (time[i] > now - 43200 && time[i] <= now) past.push_back(number(*temperature));
        if (time[i] <= now) continue;
        WeatherForecast::Hour hour;
        hour.time = time[i];
        hour.temperature = number(*temperature);
        hour.code = optionalInteger(element(codes, i));
        if (const json* day = element(isDay, i)) hour.isDay = integer(*day) != 0;
        forecast.hours.push_back(hour);
    }
}

void readDaily(const json& daily, double now, WeatherForecast& forecast) {
    if (!daily.is_object()) throw Malformed{};
    const std::vector<double> time = times(requiredArray(daily, "time"));
    const json& highs = requiredArray(daily, "temperature_2m_max");
    const json& lows = requiredArray(daily, "temperature_2m_min");
    for (std::size_t j = time.size(); j-- > 0;) {
        if (time[j] > now) continue;
        forecast.high = optionalNumber(element(&highs, j));
        forecast.low = optionalNumber(element(&lows, j));
        return;
    }
}

std::optional<std::string> knownZone(const json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    const std::string id = value->get<std::string>();
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return std::nullopt;
    return id;
}

}  // namespace

std::string_view unitName(Unit unit) { return unit == Unit::fahrenheit ? "fahrenheit" : "celsius"; }

std::string_view description(DecodingFailure failure) {
    return failure == DecodingFailure::missingCurrentConditions ? "missing current conditions" : "unreadable answer";
}

std::string forecastURL(double latitude, double longitude, Unit unit, std::string_view base) {
    std::string url(base);
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/v1/forecast?latitude=" + coordinate(latitude) + "&longitude=" + coordinate(longitude) +
           "&current=temperature_2m,apparent_temperature,weather_code,is_day"
           "&hourly=temperature_2m,weather_code,is_day"
           "&daily=weather_code,temperature_2m_max,temperature_2m_min"
           "&temperature_unit=" +
           std::string(unitName(unit)) + "&timezone=auto&forecast_days=2&timeformat=unixtime";
    return url;
}

Result<WeatherForecast, DecodingFailure> decodeForecast(std::string_view body, double fetchedAt) {
    const json document = json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return DecodingFailure::malformed;
    try {
        const json* current = member(document, "current");
        if (!current || !current->is_object()) return DecodingFailure::malformed;
        const json* time = member(*current, "time");
        if (!time) return DecodingFailure::malformed;
        const double now = number(*time);
        // The whole answer is read first: a damaged one fails as damaged even without conditions.
        const auto temperature = optionalNumber(member(*current, "temperature_2m"));
        const auto code = optionalInteger(member(*current, "weather_code"));
        WeatherForecast forecast;
        forecast.fetchedAt = fetchedAt;
        forecast.apparentTemperature = optionalNumber(member(*current, "apparent_temperature"));
        const auto isDay = optionalInteger(member(*current, "is_day"));
        forecast.isDay = !(isDay && *isDay == 0);
        std::vector<double> past;
        if (const json* hourly = member(document, "hourly")) readHourly(*hourly, now, forecast, past);
        if (const json* daily = member(document, "daily")) readDaily(*daily, now, forecast);
        forecast.timeZone = knownZone(member(document, "timezone"));
        if (!temperature || !code) return DecodingFailure::missingCurrentConditions;
        forecast.temperature = *temperature;
        forecast.code = *code;
        forecast.recent = std::move(past);
        forecast.recent.push_back(*temperature);
        return forecast;
    } catch (const Malformed&) {
        return DecodingFailure::malformed;
    } catch (const json::exception&) {
        return DecodingFailure::malformed;
    }
}

}  // namespace nimbril::OpenMeteo
