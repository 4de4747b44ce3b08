#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

namespace nimbril::TimeZoneConversion {

// A named place and its zone's IANA identifier.
struct Place {
    std::string name;
    std::string zone;

    friend bool operator==(const Place&, const Place&) = default;
};

// What a typed question asks: a clock time on the source's clock (none: now), and up to two places.
struct Query {
    std::optional<int> hour;  // 0–23
    int minute = 0;           // 0 when there is no hour
    std::optional<Place> source;
    std::optional<Place> target;

    friend bool operator==(const Query&, const Query&) = default;
};

// A resolved question: the moment, the place shown large, the place the time was read in, and
// the further places shown beside them (no zone twice, none with the headline's zone).
struct Result {
    double instant = 0;  // seconds since 1970
    Place headline;
    Place source;
    std::vector<Place> others;

    friend bool operator==(const Result&, const Result&) = default;
};

// "3pm London to Tokyo", "time in tokyo", "tokyo"; nothing when the text is not such a question.
std::optional<Query> parse(std::string_view text);

// A place by a name as typed, from the built-in aliases or the cities of the zone identifiers.
std::optional<Place> place(std::string_view name);

// How many keys the alias table holds.
std::size_t aliasCount();

// The question answered at `now` for a person in zone `here`.
Result resolve(const Query& query, double now, const std::string& here);

// The clock time of `instant` in `zone`, in the locale's short time style.
std::string clock(double instant, const std::string& zone, const icu::Locale& locale);
// The full weekday, day and abbreviated month of `instant` in `zone`.
std::string weekdayAndDate(double instant, const std::string& zone, const icu::Locale& locale);
// The abbreviated weekday in `zone` when its calendar day differs from `reference`'s, else nothing.
std::optional<std::string> dayMarker(double instant, const std::string& zone, const std::string& reference,
                                     const icu::Locale& locale);

}  // namespace nimbril::TimeZoneConversion
