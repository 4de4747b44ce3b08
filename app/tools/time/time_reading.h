#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/tool_pair.h"

// Reading a moment from what a person pasted or typed, and writing it back in every form the
// timestamp tool shows. Moments are seconds since 1970 (UTC). A time zone argument is an IANA
// id, a locale an ICU locale id; empty means the current one. Pure functions: each call makes
// its own formatters.
namespace nimbril::TimeReading {

// How a text was read, in the order the readers are tried.
enum class Form { now, unixSeconds, unixMilliseconds, unixMicroseconds, unixNanoseconds, iso8601, httpDate, natural };

struct Reading {
    double date = 0;
    Form form = Form::now;

    friend bool operator==(const Reading&, const Reading&) = default;
};

// Any form: blank or "now" (any case) is `now`; then a Unix number, ISO 8601 (a zone-less text
// in `timeZone`), an HTTP date, and an English date phrase resolved against `now` in
// `timeZone`. None when nothing reads.
std::optional<Reading> parse(std::string_view text, double now, std::string_view timeZone = {});

// A Unix number (trimmed): digits with "_" or "," between them as the person grouped them, an
// optional leading "-", at most one "." with only digits after it. Its unit is told by the digits
// before the point: up to 11 seconds, 12 to 14 milliseconds, 15 to 17 microseconds, more
// nanoseconds. None beyond the year 10000 either way.
std::optional<Reading> unix(std::string_view text);

// An RFC 3339 date-time with its zone, then the zone-less forms "2026-09-26T08:41:07.250",
// "…:07", "…T08:41" and "2026-09-26" in `timeZone`; a space may stand for the "T".
std::optional<double> iso8601(std::string_view text, std::string_view timeZone = {});

// An HTTP date in RFC 9110's preferred form, with a numeric zone, without the weekday, or in the
// obsolete RFC 850 form.
std::optional<double> httpDate(std::string_view text);

// The RFC 3339 text of `date` in UTC with "Z": three fraction digits when the moment is not on
// a whole second (to the millisecond), none otherwise.
std::string iso8601Text(double date);

// How moments are shown: in which zone and language.
struct Formats {
    std::string timeZone;
    std::string locale;

    // The complete date and the standard time in the zone, then the zone's abbreviation.
    std::string local(double date) const;
    // UTC, ISO 8601, Unix seconds and Milliseconds.
    std::vector<ToolPair> rows(double date) const;
};

}  // namespace nimbril::TimeReading
