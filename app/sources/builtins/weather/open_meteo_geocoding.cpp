#include "app/sources/builtins/weather/open_meteo_geocoding.h"

#include <nlohmann/json.hpp>
#include <unicode/locid.h>

#include "app/sources/builtins/weather/place_query.h"
#include "app/model/folded_text.h"

namespace nimbril {

std::optional<std::string> GeocodedPlace::region() const {
    std::string joined;
    for (const auto* part : {&admin1, &country}) {
        if (!*part || **part == name) continue;
        if (!joined.empty()) joined += ", ";
        joined += **part;
    }
    if (joined.empty()) return std::nullopt;
    return joined;
}

namespace OpenMeteo {
namespace {

// Percent-encodes everything but the unreserved characters of a URL.
std::string encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            result += c;
        } else {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0x0f];
        }
    }
    return result;
}

// Folded, single-spaced, without full stops: how names are compared while typing.
std::string normalised(std::string_view text) {
    const std::string folded = foldedText(text);
    std::string result;
    bool pendingSpace = false;
    for (const char c : folded) {
        if (c == '.') continue;
        if (c == ' ') {
            pendingSpace = !result.empty();
            continue;
        }
        if (pendingSpace) result += ' ';
        pendingSpace = false;
        result += c;
    }
    return result;
}

std::optional<std::string> optionalText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

std::string defaultLanguage() {
    const char* language = icu::Locale::getDefault().getLanguage();
    if (!language || !*language) return "en";
    return language;
}

std::optional<std::string> geocodingURL(std::string_view query, std::optional<int> count, std::string_view language,
                                        std::string_view base) {
    const PlaceQuery parsed(query);
    if (parsed.city.empty()) return std::nullopt;
    const int wanted = count.value_or(parsed.region ? 10 : 1);
    std::string url(base);
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/v1/search?name=" + encoded(parsed.city) + "&count=" + std::to_string(wanted) +
           "&language=" + encoded(language) + "&format=json";
    return url;
}

Result<std::optional<WeatherPlace>, DecodingFailure> decodePlace(std::string_view body, std::string_view query) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return DecodingFailure::malformed;
    const auto results = json.find("results");
    if (results == json.end() || results->is_null()) return std::optional<WeatherPlace>();
    if (!results->is_array()) return DecodingFailure::malformed;
    const PlaceQuery parsed(query);
    // Every result is checked before one is chosen: a damaged answer fails as a whole.
    std::optional<WeatherPlace> chosen;
    for (const auto& result : *results) {
        if (!result.is_object()) return DecodingFailure::malformed;
        const auto name = result.find("name");
        const auto latitude = result.find("latitude");
        const auto longitude = result.find("longitude");
        if (name == result.end() || !name->is_string() || latitude == result.end() || !latitude->is_number() ||
            longitude == result.end() || !longitude->is_number())
            return DecodingFailure::malformed;
        const bool fits =
            !parsed.region || PlaceQuery::matches(*parsed.region, optionalText(result, "country_code"),
                                                  optionalText(result, "country"), optionalText(result, "admin1"));
        if (fits && !chosen)
            chosen = WeatherPlace{name->get<std::string>(), latitude->get<double>(), longitude->get<double>(), false,
                                  std::string(query)};
    }
    return chosen;
}

std::vector<GeocodedPlace> decodePlaces(std::string_view body, std::string_view query) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    const auto results = json.find("results");
    if (results == json.end() || !results->is_array()) return {};
    const std::string city = normalised(PlaceQuery(query).city);
    std::vector<GeocodedPlace> places;
    for (const auto& result : *results) {
        if (!result.is_object()) continue;
        const auto name = optionalText(result, "name");
        const auto population = result.find("population");
        if (!name || population == result.end() || !population->is_number()) continue;
        if (population->get<double>() < 1000 || normalised(*name).rfind(city, 0) != 0) continue;
        places.push_back({*name, optionalText(result, "country_code"), optionalText(result, "country"),
                          optionalText(result, "admin1"), optionalText(result, "timezone")});
    }
    return places;
}

std::vector<OptionSuggestion> suggestions(const std::vector<GeocodedPlace>& places, std::string_view query) {
    const PlaceQuery parsed(query);
    std::vector<OptionSuggestion> list;
    for (const auto& place : places) {
        if (list.size() >= OptionSuggester::kMaxSuggestions) break;
        if (parsed.region && !PlaceQuery::matches(*parsed.region, place.countryCode, place.country, place.admin1))
            continue;
        std::string value = place.name;
        if (place.admin1) value += ", " + *place.admin1;
        const bool taken =
            std::any_of(list.begin(), list.end(), [&](const OptionSuggestion& s) { return s.value == value; });
        if (!taken) list.push_back({place.name, place.region(), std::move(value)});
    }
    return list;
}

}  // namespace OpenMeteo
}  // namespace nimbril
