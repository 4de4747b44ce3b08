#include "app/design/formatting.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "app/platform/clock.h"

namespace nimbril::Formatting {
namespace {

namespace icunum = icu::number;

constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212

icu::Locale localeFor(std::string_view id) {
    return id.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(id).c_str());
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// A double as a whole number that fits: NaN is 0, the rest is clamped to the range.
std::int64_t clampedInteger(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

int fractionDigits(std::int64_t precision) {
    if (precision < 0) return 0;
    return precision > kMaximumFractionDigits ? kMaximumFractionDigits : static_cast<int>(precision);
}

// Whether value × 10^digits rounds to zero (halves away from zero).
bool roundsToZero(double value, int digits) { return std::round(value * std::pow(10.0, digits)) == 0; }

// Negative zero becomes zero, so no minus sign can appear for it.
double withoutNegativeZero(double value) { return value == 0 ? 0.0 : value; }

// ICU's own rounding (half to even) applies, as with the platform's formatters elsewhere.
std::string format(const icunum::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icunum::FormattedNumber formatted = formatter.formatDouble(withoutNegativeZero(value), status);
    if (U_FAILURE(status)) return std::to_string(value);
    const icu::UnicodeString text = formatted.toString(status);
    return U_FAILURE(status) ? std::to_string(value) : utf8(text);
}

std::optional<icu::CurrencyUnit> currencyUnit(std::string_view code) {
    if (code.size() != 3) return std::nullopt;
    for (const char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::CurrencyUnit unit(icu::StringPiece(code.data(), static_cast<int32_t>(code.size())), status);
    if (U_FAILURE(status)) return std::nullopt;
    return unit;
}

std::string percentText(double fraction, int digits, const icu::Locale& locale) {
    return format(icunum::NumberFormatter::withLocale(locale)
                      .unit(icu::NoUnit::percent())
                      .scale(icunum::Scale::powerOfTen(2))
                      .precision(icunum::Precision::fixedFraction(digits)),
                  fraction);
}

std::string byteCount(std::int64_t bytes, const icu::Locale& locale) {
    if (bytes == 0) return "Zero KB";
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    const double magnitude = std::fabs(static_cast<double>(bytes));
    if (magnitude < 1000) {
        const std::string count = format(icunum::NumberFormatter::withLocale(locale), static_cast<double>(bytes));
        return count + (magnitude == 1 ? " byte" : " bytes");
    }
    double scaled = static_cast<double>(bytes);
    int unit = -1;
    while (unit < 5 && std::fabs(scaled) >= 1000) {
        scaled /= 1000;
        ++unit;
    }
    // Small units round to whole or tenths; large ones keep two places. A count that rounds up
    // to a thousand reads as one of the next unit: 999,999 bytes are 1 MB, never 1,000 KB.
    const auto placesOf = [](int u) { return u < 2 ? 1 : 2; };
    int digits = placesOf(unit);
    const auto rounded = [](double value, int places) {
        const double scale = std::pow(10.0, places);
        return std::round(value * scale) / scale;
    };
    if (unit < 5 && std::fabs(rounded(scaled, digits)) >= 1000) {
        scaled /= 1000;
        ++unit;
        digits = placesOf(unit);
    }
    const std::string amount = format(
        icunum::NumberFormatter::withLocale(locale).precision(icunum::Precision::minMaxFraction(0, digits)), scaled);
    return amount + " " + kUnits[unit];
}

int32_t characterCount(const std::string& text) {
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !characters) return unicode.countChar32();
    characters->setText(unicode);
    int32_t count = 0;
    for (int32_t b = characters->next(); b != icu::BreakIterator::DONE; b = characters->next()) ++count;
    return count;
}

std::string withUnit(std::string number, const std::optional<std::string>& unit) {
    if (!unit || unit->empty()) return number;
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(*unit);
    const bool attached = characterCount(*unit) <= 2 && !u_isalpha(unicode.char32At(0));
    return number + (attached ? "" : " ") + *unit;
}

std::string timeOfDay(double at, const icu::TimeZone* zone, const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    if (!formatter || !std::isfinite(at)) return {};
    if (zone != nullptr) formatter->setTimeZone(*zone);
    icu::UnicodeString text;
    formatter->format(at * 1000.0, text);
    return utf8(text);
}

// The zone of an identifier; null for none or one ICU does not know.
std::unique_ptr<icu::TimeZone> knownZone(const std::optional<std::string>& id) {
    if (!id) return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*id)));
    if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
    return zone;
}

void appendWords(std::string_view text, std::vector<InlineRun>& runs) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t space = text.find(' ', start);
        if (space == std::string_view::npos) space = text.size();
        if (space > start) runs.push_back(InlineRun::plain(std::string(text.substr(start, space - start))));
        start = space + 1;
    }
}

bool isHexDigit(UChar32 c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= 0xFF10 && c <= 0xFF19) ||
           (c >= 0xFF21 && c <= 0xFF26) || (c >= 0xFF41 && c <= 0xFF46);
}

}  // namespace

std::string duration(double seconds, Density density) {
    std::int64_t t = clampedInteger(std::round(seconds));
    if (t < 0) t = 0;
    const std::int64_t days = t / 86400;
    const std::int64_t hours = (t % 86400) / 3600;
    const std::int64_t minutes = (t % 3600) / 60;
    const std::int64_t secs = t % 60;
    const bool regular = density == Density::regular;
    const auto n = [](std::int64_t value) { return std::to_string(value); };
    if (t >= 86400) return regular && hours != 0 ? n(days) + "d " + n(hours) + "h" : n(days) + "d";
    if (t >= 3600) return regular && minutes != 0 ? n(hours) + "h " + n(minutes) + "m" : n(hours) + "h";
    if (t >= 60) return regular && t <= 599 && secs != 0 ? n(minutes) + "m " + n(secs) + "s" : n(minutes) + "m";
    return n(secs) + "s";
}

std::string currency(double amount, std::string_view code, Density density, std::string_view locale) {
    const icu::Locale loc = localeFor(locale);
    const auto unit = currencyUnit(code);
    if (density == Density::compact && std::fabs(amount) >= 10000) {
        auto formatter = icunum::NumberFormatter::withLocale(loc)
                             .notation(icunum::Notation::compactShort())
                             .precision(icunum::Precision::fixedSignificantDigits(3));
        if (unit) return format(formatter.unit(*unit), amount);
        return format(formatter, amount) + " " + std::string(code);
    }
    const int digits = std::fabs(amount) >= 1000 || std::fabs(amount - std::round(amount)) < 0.005 ? 0 : 2;
    if (roundsToZero(amount, digits)) amount = 0;
    auto formatter = icunum::NumberFormatter::withLocale(loc).precision(icunum::Precision::fixedFraction(digits));
    // A code that names no currency still shows, after the amount.
    if (unit) return format(formatter.unit(*unit), amount);
    return format(formatter, amount) + (code.empty() ? "" : " " + std::string(code));
}

std::string number(double value, const std::optional<std::string>& unit, std::optional<std::int64_t> precision,
                   Density density, std::string_view locale) {
    if (unit && *unit == "bytes") return byteCount(clampedInteger(value), icu::Locale::getDefault());

    const int p = precision ? fractionDigits(*precision) : 2;
    const bool zero = roundsToZero(value, p);
    if (zero) value = 0;
    const icu::Locale loc = localeFor(locale);
    std::string text;
    if (density == Density::compact && !zero && std::fabs(value) >= 10000) {
        text = format(icunum::NumberFormatter::withLocale(loc)
                          .notation(icunum::Notation::compactShort())
                          .precision(icunum::Precision::fixedSignificantDigits(3)),
                      value);
    } else {
        const auto digits = precision ? icunum::Precision::fixedFraction(p) : icunum::Precision::minMaxFraction(0, 2);
        text = format(icunum::NumberFormatter::withLocale(loc).precision(digits), value);
    }
    return withUnit(std::move(text), unit);
}

std::string clock(double at, const std::optional<std::string>& timeZone, std::string_view locale) {
    const auto zone = knownZone(timeZone);
    return timeOfDay(at, zone.get(), localeFor(locale));
}

std::string withSkeleton(double at, std::string_view skeleton, const std::optional<std::string>& timeZone,
                         std::string_view locale) {
    if (!std::isfinite(at * 1000.0)) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createInstanceForSkeleton(
        icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), static_cast<int32_t>(skeleton.size()))),
        localeFor(locale), status));
    if (U_FAILURE(status) || !formatter) return {};
    if (const auto zone = knownZone(timeZone)) formatter->setTimeZone(*zone);
    icu::UnicodeString text;
    formatter->format(at * 1000.0, text);
    return utf8(text);
}

std::string string(const TypedValue& value, Density density, std::string_view locale, double now) {
    if (const auto* v = value.as<TypedValue::Currency>()) return currency(v->amount, v->code, density, locale);
    if (const auto* v = value.as<TypedValue::Number>()) return number(v->value, v->unit, v->precision, density, locale);
    if (const auto* v = value.as<TypedValue::Percent>()) {
        const int p = v->precision ? fractionDigits(*v->precision) : 1;
        double fraction = v->value;
        if (roundsToZero(fraction, p + 2)) fraction = 0;
        int digits = p;
        if (!v->precision) digits = fraction == 0 ? 0 : (std::fabs(fraction) < 0.1 ? 1 : 0);
        return percentText(fraction, digits, localeFor(locale));
    }
    if (const auto* v = value.as<TypedValue::Duration>()) return duration(v->seconds, density);
    if (const auto* v = value.as<TypedValue::Date>()) return timeOfDay(v->value, nullptr, icu::Locale::getDefault());
    if (const auto* v = value.as<TypedValue::Clock>()) return clock(now, v->timeZone, locale);
    if (const auto* v = value.as<TypedValue::Text>()) return v->value;
    return {};
}

std::string string(const TypedValue& value, Density density, std::string_view locale) {
    return string(value, density, locale, SystemClock().now());
}

std::string signedDelta(double change, const TypedValue& like, Density density) {
    const std::string sign = change < 0 ? std::string(kMinusSign) : std::string("+");
    const double magnitude = std::fabs(change);
    std::string text;
    if (const auto* v = like.as<TypedValue::Currency>())
        text = currency(magnitude, v->code, density);
    else if (const auto* v = like.as<TypedValue::Percent>())
        text = percentText(magnitude, v->precision ? fractionDigits(*v->precision) : 1, icu::Locale::getDefault());
    else if (const auto* v = like.as<TypedValue::Number>())
        text = number(magnitude, v->unit, v->precision, density);
    else if (like.as<TypedValue::Duration>() != nullptr)
        text = duration(magnitude, density);
    else
        text = format(icunum::NumberFormatter::withLocale(icu::Locale::getDefault()), magnitude);
    return sign + text;
}

std::string stopwatch(double seconds) {
    const std::int64_t s = clampedInteger(std::trunc(seconds));
    const std::int64_t c = s < 0 ? 0 : s;
    char buffer[64];
    if (s < 3600)
        std::snprintf(buffer, sizeof buffer, "%" PRId64 ":%02" PRId64, c / 60, c % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%" PRId64 ":%02" PRId64 ":%02" PRId64, c / 3600, (c % 3600) / 60, c % 60);
    return buffer;
}

std::vector<InlineRun> renderInlineCode(std::string_view text) {
    std::vector<InlineRun> runs;
    std::string_view rest = text;
    while (true) {
        const std::size_t open = rest.find('`');
        if (open == std::string_view::npos) {
            appendWords(rest, runs);
            break;
        }
        appendWords(rest.substr(0, open), runs);
        const std::size_t close = rest.find('`', open + 1);
        if (close == std::string_view::npos) {
            appendWords(rest.substr(open), runs);
            break;
        }
        if (close > open + 1) runs.push_back(InlineRun::code(std::string(rest.substr(open + 1, close - open - 1))));
        rest = rest.substr(close + 1);
    }
    return runs;
}

std::string withoutCodeMarks(std::string_view text) {
    if (text.find('`') == std::string_view::npos) return std::string(text);
    std::string joined;
    for (const InlineRun& run : renderInlineCode(text)) {
        if (!joined.empty()) joined += ' ';
        joined += run.text;
    }
    return joined;
}

bool looksPathOrHashShaped(std::string_view text) {
    if (text.find('/') != std::string_view::npos) return true;
    if (text.find(' ') != std::string_view::npos) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t count = 0;
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (!isHexDigit(c)) return false;
        ++count;
    }
    return count >= 7;
}

}  // namespace nimbril::Formatting
