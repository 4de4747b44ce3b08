#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/sources/builtins/weather/geocoded_place.h"
#include "app/system/option_suggester.h"

namespace nimbril::ClockPlaces {

// A place the world clock can show: the name shown and its time zone.
struct Place {
    std::string title;
    std::string timeZone;
    friend bool operator==(const Place&, const Place&) = default;
};

// The difference between two zones in seconds as the clock writes it: "Same time", "+9h",
// "−5h 30m", "−45m" (with the minus sign U+2212).
std::string offsetText(double seconds);

// The place one typed entry names exactly: a zone identifier ("America/Chicago", letter case
// ignored), or the city a zone is named after ("Chicago").
std::optional<Place> resolve(std::string_view text);

// Suggestions for the entry being typed, at most five: its exact place first, then the zone
// cities that begin with it, then those that contain it. Each shows the zone's name and its
// offset from `localZone` at `now` (seconds since 1970). Never blocks on anything.
std::vector<OptionSuggestion> suggestions(std::string_view text, std::string_view localZone, double now);

// The suggestion for one city search result; none when it has no zone the system knows.
// Its value reads back to the same zone: the name alone when that resolves to it, else
// "Name (Zone/Identifier)".
std::optional<OptionSuggestion> suggestion(const GeocodedPlace& place, std::string_view localZone, double now);

// This computer's current time zone identifier.
std::string localZoneID();

}  // namespace nimbril::ClockPlaces
