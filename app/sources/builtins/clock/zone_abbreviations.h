#pragma once

#include <optional>
#include <string_view>

namespace nimbril::ClockPlaces {

// The zone a common time-zone abbreviation names ("PST" is America/Los_Angeles); none for any
// other text. The system has no such table, so this is the world clock's own, of the
// abbreviations people type; "IST" is India's.
std::optional<std::string_view> zoneForAbbreviation(std::string_view upperCased);

}  // namespace nimbril::ClockPlaces
