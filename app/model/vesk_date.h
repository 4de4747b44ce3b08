#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// Dates of the card model are instants in seconds since 1970 (UTC), with fractions.

// A JSON number as a date: above 1e12 it counts as milliseconds, otherwise as seconds.
double dateFromNumber(double number);

// An ISO 8601 internet date and time ("2025-01-31T09:30:00Z", "2025-01-31T09:30:00.250+01:00").
std::optional<double> parseInternetDate(std::string_view text);

// Whole seconds in UTC with Z ("2025-01-31T09:30:00Z"). Instants outside the years 1 to 9999
// are written as the nearest end of that range, and a NaN as 1970.
std::string formatInternetDate(double secondsSince1970);

}  // namespace nimbril
