#include "app/sources/builtins/timer/timer_input.h"

#include <array>
#include <charconv>
#include <limits>
#include <cmath>
#include <string>
#include <utility>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"

namespace nimbril {
namespace {

constexpr std::array<std::pair<std::string_view, double>, 15> kUnits{{
    {"h", 3600},
    {"hr", 3600},
    {"hrs", 3600},
    {"hour", 3600},
    {"hours", 3600},
    {"m", 60},
    {"min", 60},
    {"mins", 60},
    {"minute", 60},
    {"minutes", 60},
    {"s", 1},
    {"sec", 1},
    {"secs", 1},
    {"second", 1},
    {"seconds", 1},
}};

constexpr double kLongest = 86400;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

// The decimal text form: an optional sign, digits with an optional fraction (at least one digit
// in all), an optional exponent. No spaces, no "inf", "nan" or hexadecimal.
std::optional<double> decimal(std::string_view text, bool allowSignAndExponent) {
    std::size_t i = 0;
    if (allowSignAndExponent && i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t whole = digitsFrom(text, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        fraction = digitsFrom(text, i + 1);
        i += 1 + fraction;
    }
    if (whole + fraction == 0) return std::nullopt;
    if (allowSignAndExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t exponent = digitsFrom(text, j);
        if (exponent == 0) return std::nullopt;
        i = j + exponent;
    }
    if (i != text.size()) return std::nullopt;
    // from_chars ignores the process's locale, which may make "," the decimal point; it takes
    // no plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Past the range of a double: too small is zero, too large is not finite.
        const bool tiny = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        return tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void skipSpaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

}  // namespace

Result<TimerInput, TimerInput::Failure> TimerInput::parse(std::string_view typed) {
    std::string text = asciiLowercased(trimmedWhiteSpace(typed));
    for (char& c : text)
        if (c == ',') c = '.';  // a comma is always a decimal point
    if (text.empty()) return Failure::unreadable;

    if (text == "stopwatch" || text == "stop watch" || text == "sw" || text == "count up")
        return TimerInput{Stopwatch{}};
    if (text == "focus" || text == "pomodoro") return TimerInput{Focus{}};

    std::optional<double> seconds;
    if (text.find(':') != std::string::npos)
        seconds = clockSeconds(text);
    else if (const auto minutes = decimal(text, true))
        seconds = *minutes * 60;  // a bare number means minutes
    else
        seconds = unitSeconds(text);

    if (!seconds || !std::isfinite(*seconds)) return Failure::unreadable;
    const double rounded = std::round(*seconds);
    if (rounded < 1) return Failure::zero;
    // The unrounded value counts here: 86400.4 s is too long although it rounds to 86400.
    if (*seconds > kLongest) return Failure::tooLong;
    return TimerInput{Duration{rounded}};
}

std::optional<double> TimerInput::clockSeconds(std::string_view text) {
    double total = 0;
    std::size_t pieces = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        const std::size_t end = colon == std::string_view::npos ? text.size() : colon;
        const std::string_view piece = trimmedBlanks(text.substr(start, end - start));
        if (piece.empty() || digitsFrom(piece, 0) != piece.size()) return std::nullopt;
        double value = 0;
        for (char c : piece) value = value * 10 + (c - '0');
        if (pieces > 0 && value >= 60) return std::nullopt;
        total = total * 60 + value;
        ++pieces;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (pieces < 2 || pieces > 3) return std::nullopt;
    return total;
}

std::optional<double> TimerInput::unitSeconds(std::string_view text) {
    double total = 0;
    std::optional<double> lastUnit;
    bool readAny = false;
    std::size_t i = 0;
    while (true) {
        skipSpaces(text, i);
        if (text.substr(i, 4) == "and ") {
            i += 4;
            skipSpaces(text, i);
        }
        if (i == text.size()) return readAny ? std::optional<double>(total) : std::nullopt;

        std::size_t runEnd = i;
        while (runEnd < text.size() && (isDigit(text[runEnd]) || text[runEnd] == '.')) ++runEnd;
        const auto number = decimal(text.substr(i, runEnd - i), false);
        if (!number) return std::nullopt;
        i = runEnd;

        skipSpaces(text, i);
        std::size_t wordEnd = i;
        while (wordEnd < text.size() && isLetter(text[wordEnd])) ++wordEnd;
        const std::string_view word = text.substr(i, wordEnd - i);
        i = wordEnd;

        if (!word.empty()) {
            std::optional<double> unit;
            for (const auto& [name, seconds] : kUnits)
                if (name == word) unit = seconds;
            if (!unit) return std::nullopt;
            total += *number * *unit;
            lastUnit = unit;
            readAny = true;
            continue;
        }
        // A bare number closes the text and counts in the unit below the last one: '1h30'.
        skipSpaces(text, i);
        if (i != text.size() || !lastUnit || *lastUnit <= 1) return std::nullopt;
        total += *number * (*lastUnit / 60);
        readAny = true;
    }
}

}  // namespace nimbril
