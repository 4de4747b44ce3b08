#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril::RelativeTime {

// The unit a distance is rounded to before it is worded.
enum class Unit { second, minute, hour, day, week, month, year };

// A distance rounded to whole units: `count` is signed (negative in the past) and never zero.
struct Interval {
    double count = 0;
    Unit unit = Unit::second;

    // The rounded distance in seconds (a month is 30 days, a year 365).
    double seconds() const;

    friend bool operator==(const Interval&, const Interval&) = default;
};

// The seconds of one unit.
double secondsIn(Unit unit);

// How far `distance` seconds (positive in the future) is, rounded half away from zero to the
// unit its size calls for; none below one second either way, or for a distance that is not finite.
std::optional<Interval> interval(double distance);

// `date` relative to `reference` (both seconds since 1970) in the locale's words with full unit
// names: "now" within a second, else "in 3 days", "5 minutes ago"; a count of a million or more
// takes three significant digits and a power of ten ("in 3.17E300 years"). An empty locale is the
// current one. Nothing for a distance that is not finite.
std::string phrase(double date, double reference, std::string_view locale = {});

}  // namespace nimbril::RelativeTime
