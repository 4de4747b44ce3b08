#pragma once

#include <memory>
#include <string_view>

#include <unicode/calendar.h>

namespace nimbril {

// The one way a calendar is made, for every rule that asks about days, weekends and wall-clock
// times. An empty zone means the process's current time zone, an empty locale the current locale;
// an unknown zone falls back to the current zone (a person's calendar is better guessed by their
// own zone than by GMT). A wall time that comes twice reads as its first moment. Null only when
// ICU cannot build any calendar.
std::unique_ptr<icu::Calendar> makeCalendar(std::string_view timeZoneId = {}, std::string_view locale = {});

// Seconds since 1970 to ICU's milliseconds and back; ICU dates are doubles too.
inline double toUDate(double seconds) { return seconds * 1000.0; }
inline double fromUDate(double milliseconds) { return milliseconds / 1000.0; }

}  // namespace nimbril
