#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

// The ICU pieces the time readers and the tools that show moments share. A zone is an IANA id
// and a locale an ICU locale id; empty means the current one, and an unknown zone falls back to
// the current one.
namespace nimbril::DateTexts {

// The start of the year 10000 in UTC, in seconds since 1970: no moment further from 1970 either
// way is written as a date (nor is one a time people paste).
inline constexpr double kFarthestSeconds = 253402300800.0;

std::unique_ptr<icu::TimeZone> zoneNamed(std::string_view id);
icu::Locale localeNamed(std::string_view id);

// `date` (seconds since 1970) in the locale's date and time styles, in the zone, on the Gregorian
// calendar however far back (as ISO 8601 counts) when the locale's calendar is the Gregorian one.
// UDAT_NONE for a style leaves that half out.
std::string styled(double date, icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                   std::string_view timeZone, std::string_view locale);

// The zone's short name at `date` in the locale ("UTC", "EST", "GMT+1"); its id when it has none.
std::string zoneAbbreviation(double date, std::string_view timeZone, std::string_view locale);

// The whole of `text` read with a fixed pattern, "en_US_POSIX" and strict rules, in `zone`
// unless the pattern reads a zone of its own.
std::optional<double> parsedWithPattern(std::string_view text, const char* pattern, const icu::TimeZone& zone);

}  // namespace nimbril::DateTexts
