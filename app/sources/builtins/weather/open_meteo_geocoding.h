#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/sources/builtins/weather/geocoded_place.h"
#include "app/sources/builtins/weather/open_meteo_forecast.h"
#include "app/sources/builtins/weather/weather_place.h"
#include "app/system/option_suggester.h"

namespace nimbril::OpenMeteo {

// The geocoding service's address when no other is set.
inline constexpr std::string_view kDefaultGeocodingBase = "https://geocoding-api.open-meteo.com";

// The language asked for: the current locale's language code, else "en".
std::string defaultLanguage();

// The search address under `base` (scheme and host, no path): "/v1/search" with "name" (the
// query's city), "count" (given, else 10 with a region and 1 without), "language" and
// "format"="json". None when the query has no city part.
std::optional<std::string> geocodingURL(std::string_view query, std::optional<int> count, std::string_view language,
                                        std::string_view base = kDefaultGeocodingBase);

// The place a lookup of `query` meant: without a region the first result, with one the first
// result in it, named as the service names it and keeping `query` as typed. None when nothing
// fits; a malformed answer, or a result without name or coordinates, fails.
Result<std::optional<WeatherPlace>, DecodingFailure> decodePlace(std::string_view body, std::string_view query);

// The results of a search answer whose name begins with the typed city (case and diacritics
// folded) and that have a population of at least 1000, in the service's order. An answer
// that cannot be read gives none.
std::vector<GeocodedPlace> decodePlaces(std::string_view body, std::string_view query);

// At most five suggestions for the weather's "city" option: "Portland, Oregon" titled
// "Portland" with its region as detail; with a typed region only places in it.
std::vector<OptionSuggestion> suggestions(const std::vector<GeocodedPlace>& places, std::string_view query);

}  // namespace nimbril::OpenMeteo
