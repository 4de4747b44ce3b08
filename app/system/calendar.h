#pragma once

#include <memory>
#include <string_view>

#include <unicode/calendar.h>

namespace nimbril {

// A calendar for rules that ask about days, weekends and wall-clock times. An empty zone
// means the process's current time zone, an empty locale the current locale. An unknown zone
// falls back to the current zone. Returns null only when ICU cannot build any calendar.
std::unique_ptr<icu::Calendar> makeCalendar(std::string_view timeZoneId = {}, std::string_view locale = {});

// Seconds since 1970 to ICU's milliseconds and back; ICU dates are doubles too.
inline double toUDate(double seconds) { return seconds * 1000.0; }
inline double fromUDate(double milliseconds) { return milliseconds / 1000.0; }

}  // namespace nimbril
