#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// An ISO 8601 internet date-time as the providers' answers write it: date, "T", time to the
// second and "Z" or "±HH:MM", with the first run of fractional digits ignored. Seconds since 1970.
std::optional<double> zonedDateTime(std::string_view text);

}  // namespace nimbril
