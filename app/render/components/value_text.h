#pragma once

#include <string>
#include <string_view>

#include "app/design/formatting.h"
#include "app/model/typed_value.h"

namespace nimbril {

// What a typed value shows as one line of text, wherever a card draws one.

// Shown for a value that cannot be written: a number that is not finite or lies outside the
// 64-bit integer range. Such a value is never converted to an integer.
inline constexpr std::string_view kUnwritableValue = "\xE2\x80\x94";  // U+2014

// The value's text at `density` in `locale` (empty: the current one); a clock shows the time
// of day at `now`.
std::string valueText(const TypedValue& value, Formatting::Density density, std::string_view locale, double now);

// A clock text cut for display: the day-period mark ("PM") is drawn smaller than the time.
struct ClockTextRuns {
    std::string time;       // up to and including the last white space when there is a mark
    std::string dayPeriod;  // empty: the whole text is one run in `time`

    friend bool operator==(const ClockTextRuns&, const ClockTextRuns&) = default;
};

// Cut at the last white-space character (no-break spaces count) when what follows it is a
// mark without digits; otherwise one run.
ClockTextRuns splitClockText(std::string_view text);

// How a value's shown text changes to the next value's: digits roll up when the number behind
// it grew (or stayed, or the value is a clock, which counts upwards), roll down when it fell;
// a text value, a change from one, or any change under reduced motion cross-fades.
enum class ValueChange { crossFade, rollUp, rollDown };
ValueChange valueChange(const TypedValue& from, const TypedValue& to, bool reduceMotion);

}  // namespace nimbril
