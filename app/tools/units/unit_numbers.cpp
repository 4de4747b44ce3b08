#include "app/tools/units/unit_numbers.h"

#include <cmath>

#include <unicode/numberformatter.h>

#include "app/tools/kit/color_format.h"

namespace nimbril::UnitConversion {
namespace {

namespace number_ns = icu::number;

std::string written(const number_ns::LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) return ColorFormats::decimal(value, 6);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string number(double value, const icu::Locale& locale, std::optional<int> maxFraction) {
    const double a = std::fabs(value);
    const auto plain = number_ns::NumberFormatter::withLocale(locale).grouping(UNUM_GROUPING_ON_ALIGNED);
    const bool ordinary = a >= 0.000001 && a < 1e15;
    if (maxFraction && ordinary)
        return written(plain.precision(number_ns::Precision::maxFraction(*maxFraction)), value);
    if (value == 0) return "0";
    if (!ordinary)
        return written(plain.notation(number_ns::Notation::scientific())
                           .precision(number_ns::Precision::minMaxSignificantDigits(1, 4)),
                       value);
    if (a >= 1000) return written(plain.precision(number_ns::Precision::maxFraction(1)), value);
    if (a >= 100) return written(plain.precision(number_ns::Precision::maxFraction(2)), value);
    if (a >= 1) return written(plain.precision(number_ns::Precision::maxFraction(3)), value);
    return written(plain.precision(number_ns::Precision::minMaxSignificantDigits(1, 3)), value);
}

std::string formatted(double value, const UnitSpec& unit, const icu::Locale& locale) {
    std::string text;
    if (unit.category == Category::css)
        text = ColorFormats::decimal(value, 4);
    else if (unit.category == Category::temperature)
        text = number(value, locale, 1);
    else
        text = number(value, locale);
    return text + (unit.attachesSymbol ? "" : " ") + unit.symbol;
}

std::optional<std::string> feetAndInches(double meters) {
    if (!(meters >= 0.3 && meters <= 3.0)) return std::nullopt;
    const double totalInches = meters / 0.0254;
    int feet = static_cast<int>(std::trunc(totalInches / 12));  // at most 9: the range is checked above
    double inches = std::round((totalInches - feet * 12) * 10) / 10;
    if (inches >= 12) {
        feet += 1;
        inches -= 12;
    }
    return std::to_string(feet) + "\u2032 " + ColorFormats::decimal(inches, 1) + "\u2033";
}

}  // namespace nimbril::UnitConversion
