#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/typed_value.h"

namespace nimbril {

// The one place where numbers, money, durations, clock times and typed card values become
// the short texts people read. Pure functions; a locale argument is an ICU locale id
// ("en_US"), empty for the current locale. Nothing prints a negative zero, and values that
// are not finite or do not fit still give a text.
namespace Formatting {

// The short form for notch ears and compact rows, or the fuller one for panels.
enum class Density { compact, regular };

// A piece of text cut at backtick code marks.
struct InlineRun {
    enum class Kind { plain, code };
    Kind kind;
    std::string text;  // plain: one word without spaces; code: spaces kept; never empty

    static InlineRun plain(std::string text) { return {Kind::plain, std::move(text)}; }
    static InlineRun code(std::string text) { return {Kind::code, std::move(text)}; }
    friend bool operator==(const InlineRun&, const InlineRun&) = default;
};

// One or two units: "59s", "1m 5s", "10m", "1h 1m", "2d 5h"; regular density adds the
// second unit when it is not zero (seconds only below ten minutes).
std::string duration(double seconds, Density density);

std::string currency(double amount, std::string_view code, Density density, std::string_view locale = {});

// A unit "bytes" gives a file-size text; short non-letter units ("%", "°C") are appended
// directly, others after a space. Precision defaults to at most two fraction digits.
std::string number(double value, const std::optional<std::string>& unit, std::optional<std::int64_t> precision,
                   Density density, std::string_view locale = {});

// The time of day of `at` (seconds since 1970) in the short time style; an absent or
// unknown zone means the current one.
std::string clock(double at, const std::optional<std::string>& timeZone, std::string_view locale = {});

// `at` written with the locale's own pattern for an ICU date skeleton ("EEE jmm": weekday,
// hour in the locale's cycle, minute); an absent or unknown zone means the current one.
std::string withSkeleton(double at, std::string_view skeleton, const std::optional<std::string>& timeZone,
                         std::string_view locale = {});

// The display text of a typed value; `now` is the moment a live clock shows.
std::string string(const TypedValue& value, Density density, std::string_view locale, double now);
std::string string(const TypedValue& value, Density density, std::string_view locale = {});

// A change with "+" or U+2212, formatted like the value it belongs to, in the current locale.
std::string signedDelta(double change, const TypedValue& like, Density density);

// A stopwatch reading: "4:05", "1:02:03"; hours are not wrapped at a day.
std::string stopwatch(double seconds);

// Cuts at backticks: words outside code marks become plain runs (split on U+0020 only),
// the text between a pair one code run; an unmatched backtick stays in its word.
std::vector<InlineRun> renderInlineCode(std::string_view text);

// The text without code marks, runs joined by single spaces; unchanged without backticks.
std::string withoutCodeMarks(std::string_view text);

// A path (contains "/") or a hash (at least 7 hexadecimal digits, full-width ones too).
bool looksPathOrHashShaped(std::string_view text);

// Fraction digits asked for by producers are kept within this range.
inline constexpr int kMaximumFractionDigits = 20;

}  // namespace Formatting
}  // namespace nimbril
