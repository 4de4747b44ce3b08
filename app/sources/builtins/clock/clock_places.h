#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/sources/builtins/weather/geocoded_place.h"
#include "app/system/option_suggester.h"

namespace nimbril::ClockPlaces {

// A place the world clock can show: the name shown, its time zone and the code drawn where the
// card is small.
struct Place {
    std::string title;
    std::string timeZone;  // as the system spells it, or a fixed-offset zone's identifier
    std::string short_;
    friend bool operator==(const Place&, const Place&) = default;
};

// An entry that names no place, with its trimmed text.
struct Unknown {
    std::string text;
    friend bool operator==(const Unknown&, const Unknown&) = default;
};

using Resolution = std::variant<Place, Unknown>;

// The most places the option shows.
inline constexpr std::size_t kMaxPlaces = 4;

// The comparison key of a text: case and diacritics folded, runs of spaces made one, no ".".
std::string folded(std::string_view text);

// 'new-york', 'sao-paulo', 'st-john-s': folded letters and numbers joined by "-".
std::string slug(std::string_view text);

// The difference between two zones in seconds as the clock writes it: "Same time", "+9h",
// "−5h 30m", "−45m" (with the minus sign U+2212).
std::string offsetText(double seconds);

// One typed entry: "here", "Office (Europe/Paris)", a city or one of its other names, a zone
// abbreviation, a city's short code, a zone identifier or its city, or an offset from UTC.
// `localZone` is this computer's zone.
Resolution resolve(std::string_view text, std::string_view localZone);

// The whole option text, split at ",", ";" and line feeds: at most four entries in the typed
// order, repeats and blank pieces left out.
std::vector<Resolution> resolveList(std::string_view text, std::string_view localZone);

// The place a zone identifier names: the table's city when its zone and title match, else one
// named after the identifier's last part.
Place place(std::string_view identifier);

// Suggestions for the entry being typed, at most five. Each shows the zone's name and its
// offset from `localZone` at `now` (seconds since 1970). Never blocks on anything.
std::vector<OptionSuggestion> suggestions(std::string_view text, std::string_view localZone, double now);

// The suggestion for one city search result; none when it has no zone the system knows.
// Its value reads back to the same zone: the name alone when that resolves to it, else
// "Name (Zone/Identifier)".
std::optional<OptionSuggestion> suggestion(const GeocodedPlace& place, std::string_view localZone, double now);

// This computer's current time zone identifier.
std::string localZoneID();

}  // namespace nimbril::ClockPlaces
