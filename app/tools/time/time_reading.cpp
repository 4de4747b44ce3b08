#include "app/tools/time/time_reading.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/tools/time/date_phrases.h"
#include "app/tools/time/date_texts.h"

namespace nimbril::TimeReading {
namespace {

// The start of the year 10000 in UTC: nothing further from 1970 is a time people paste.
constexpr double kLimitSeconds = DateTexts::kFarthestSeconds;
// No date text of any form we read is longer; longer texts are not looked at by ICU.
constexpr std::size_t kLongestDateText = 64;

bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

unsigned daysInMonth(std::int64_t year, unsigned month) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// `count` digits at `at`, as a number; none when any is not a digit.
std::optional<unsigned> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return value;
}

// RFC 3339's date-time: "2026-09-26T08:41:07", an optional fraction, then "Z" or "±hh:mm".
std::optional<double> rfc3339(std::string_view text) {
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        const std::size_t start = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == start || at - start > 9) return std::nullopt;
        double scale = 0.1;
        for (std::size_t i = start; i < at; ++i, scale /= 10) fraction += (text[i] - '0') * scale;
    }
    if (at >= text.size()) return std::nullopt;
    int offset = 0;
    if (text[at] == 'Z' || text[at] == 'z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        const auto hours = digitsAt(text, at + 1, 2);
        const auto minutes = digitsAt(text, at + 4, 2);
        if (!hours || !minutes || text[at + 3] != ':' || *hours > 23 || *minutes > 59) return std::nullopt;
        offset = (text[at] == '-' ? -1 : 1) * static_cast<int>(*hours * 3600 + *minutes * 60);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    const double days = static_cast<double>(daysFromCivil(*year, *month, *day));
    return days * 86400 + *hour * 3600.0 + *minute * 60.0 + *second + fraction - offset;
}

std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Whole milliseconds of a moment, halves away from zero, kept inside what int64 holds.
std::int64_t wholeMilliseconds(double date) {
    const double ms = std::round(date * 1000);
    if (!std::isfinite(ms)) return 0;
    constexpr double kMost = 9.2e18;
    return static_cast<std::int64_t>(ms > kMost ? kMost : ms < -kMost ? -kMost : ms);
}

std::int64_t wholeSeconds(double date) {
    const double floored = std::floor(date);
    if (!std::isfinite(floored)) return 0;
    constexpr double kMost = 9.2e18;
    return static_cast<std::int64_t>(floored > kMost ? kMost : floored < -kMost ? -kMost : floored);
}

}  // namespace

std::optional<Reading> parse(std::string_view text, double now, std::string_view timeZone) {
    const std::string_view trimmed = trimmedWhiteSpace(text);
    if (trimmed.empty() || asciiLowercased(trimmed) == "now") return Reading{now, Form::now};
    if (auto reading = unix(trimmed)) return reading;
    if (auto date = iso8601(trimmed, timeZone)) return Reading{*date, Form::iso8601};
    if (auto date = httpDate(trimmed)) return Reading{*date, Form::httpDate};
    if (auto date = DatePhrases::read(trimmed, now, timeZone)) return Reading{*date, Form::natural};
    return std::nullopt;
}

std::optional<Reading> unix(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != '_' && c != ',') cleaned.push_back(c);
    std::string_view unsignedText = cleaned;
    if (unsignedText.starts_with('-')) unsignedText.remove_prefix(1);
    const std::size_t point = unsignedText.find('.');
    const std::string_view whole = unsignedText.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : unsignedText.substr(point + 1);
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction)) return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    // A trailing point ends the number; anything else left over means it did not read.
    const std::size_t used = static_cast<std::size_t>(end - cleaned.data());
    if (error != std::errc() || (used != cleaned.size() && !(used + 1 == cleaned.size() && cleaned.back() == '.')))
        return std::nullopt;

    const std::size_t digits = whole.size();
    Form form = Form::unixSeconds;
    double divisor = 1;
    if (digits >= 18) {
        form = Form::unixNanoseconds;
        divisor = 1e9;
    } else if (digits >= 15) {
        form = Form::unixMicroseconds;
        divisor = 1e6;
    } else if (digits >= 12) {
        form = Form::unixMilliseconds;
        divisor = 1e3;
    }
    const double seconds = value / divisor;
    if (!(std::fabs(seconds) < kLimitSeconds)) return std::nullopt;
    return Reading{seconds, form};
}

std::optional<double> iso8601(std::string_view text, std::string_view timeZone) {
    if (text.size() < 10 || text.size() > kLongestDateText || text[0] < '0' || text[0] > '9') return std::nullopt;
    std::string spaced(text);
    for (char& c : spaced)
        if (c == ' ') c = 'T';
    if (auto date = rfc3339(spaced)) return date;
    const std::unique_ptr<icu::TimeZone> zone = DateTexts::zoneNamed(timeZone);
    for (const char* pattern :
         {"yyyy-MM-dd'T'HH:mm:ss.SSS", "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd'T'HH:mm", "yyyy-MM-dd"}) {
        if (auto date = DateTexts::parsedWithPattern(spaced, pattern, *zone)) return date;
    }
    return std::nullopt;
}

std::optional<double> httpDate(std::string_view text) {
    if (text.empty() || text.size() > kLongestDateText) return std::nullopt;
    const std::unique_ptr<icu::TimeZone> gmt(icu::TimeZone::createTimeZone("GMT"));
    for (const char* pattern : {"EEE, dd MMM yyyy HH:mm:ss zzz", "EEE, dd MMM yyyy HH:mm:ss Z",
                                "dd MMM yyyy HH:mm:ss Z", "EEEE, dd-MMM-yy HH:mm:ss zzz"}) {
        if (auto date = DateTexts::parsedWithPattern(text, pattern, *gmt)) return date;
    }
    return std::nullopt;
}

std::string iso8601Text(double date) {
    const std::int64_t ms = wholeMilliseconds(date);
    const std::int64_t seconds = floorDivide(ms, 1000);
    const std::int64_t millisecond = ms - seconds * 1000;
    const std::int64_t days = floorDivide(seconds, 86400);
    const std::int64_t inDay = seconds - days * 86400;
    const Civil civil = civilFromDays(days);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", static_cast<long long>(civil.year),
                  civil.month, civil.day, static_cast<long long>(inDay / 3600), static_cast<long long>(inDay / 60 % 60),
                  static_cast<long long>(inDay % 60));
    std::string out = text;
    if (millisecond != 0) {
        std::snprintf(text, sizeof text, ".%03lld", static_cast<long long>(millisecond));
        out += text;
    }
    return out + "Z";
}

std::string Formats::local(double date) const {
    return DateTexts::styled(date, icu::DateFormat::kFull, icu::DateFormat::kMedium, timeZone, locale) + " " +
           DateTexts::zoneAbbreviation(date, timeZone, locale);
}

std::vector<ToolPair> Formats::rows(double date) const {
    return {
        {"UTC", DateTexts::styled(date, icu::DateFormat::kMedium, icu::DateFormat::kMedium, "UTC", locale) + " UTC"},
        {"ISO 8601", iso8601Text(date)},
        {"Unix seconds", std::to_string(wholeSeconds(date))},
        {"Milliseconds", std::to_string(wholeMilliseconds(date))},
    };
}

}  // namespace nimbril::TimeReading
