#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// How long ago something happened, as the footers and hero lines say it: "just now", else a
// compact duration and " ago" ("5m ago"), after a prefix such as "Updated ".

// How often a live time text changes.
enum class TimeCadence { Minute, Second };

// The seconds between two changes of a text at `cadence`.
double interval(TimeCadence cadence);

// The phrase for `elapsed` seconds: "just now" below 45 s (a moment in the future too).
std::string relativeTimePhrase(double elapsed);

// `prefix` followed by the phrase for the time from `date` to `now`, both seconds since 1970.
std::string relativeTimeText(std::string_view prefix, double date, double now);

}  // namespace nimbril
