#include "app/tools/time/relative_time.h"

#include <cmath>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/reldatefmt.h>

namespace nimbril::RelativeTime {
namespace {

// The largest count written digit by digit.
constexpr double kPlainestCount = 1e6;

struct Band {
    double below;  // the distance up to which this unit words it
    Unit unit;
};

// Each unit takes over where the smaller one would round up to the next unit's size.
constexpr Band kBands[] = {
    {59.5, Unit::second}, {3570, Unit::minute},  {84600, Unit::hour},
    {561600, Unit::day},  {2592000, Unit::week}, {31536000, Unit::month},
};

URelativeDateTimeUnit icuUnit(Unit unit) {
    switch (unit) {
        case Unit::second:
            return UDAT_REL_UNIT_SECOND;
        case Unit::minute:
            return UDAT_REL_UNIT_MINUTE;
        case Unit::hour:
            return UDAT_REL_UNIT_HOUR;
        case Unit::day:
            return UDAT_REL_UNIT_DAY;
        case Unit::week:
            return UDAT_REL_UNIT_WEEK;
        case Unit::month:
            return UDAT_REL_UNIT_MONTH;
        case Unit::year:
            return UDAT_REL_UNIT_YEAR;
    }
    return UDAT_REL_UNIT_SECOND;
}

}  // namespace

double secondsIn(Unit unit) {
    switch (unit) {
        case Unit::second:
            return 1;
        case Unit::minute:
            return 60;
        case Unit::hour:
            return 3600;
        case Unit::day:
            return 86400;
        case Unit::week:
            return 604800;
        case Unit::month:
            return 2592000;
        case Unit::year:
            return 31536000;
    }
    return 1;
}

double Interval::seconds() const { return count * secondsIn(unit); }

std::optional<Interval> interval(double distance) {
    if (!std::isfinite(distance)) return std::nullopt;
    const double size = std::fabs(distance);
    if (size < 1) return std::nullopt;
    Unit unit = Unit::year;
    for (const Band& band : kBands) {
        if (size < band.below) {
            unit = band.unit;
            break;
        }
    }
    // std::round rounds halves away from zero.
    return Interval{std::round(distance / secondsIn(unit)), unit};
}

std::string phrase(double date, double reference, std::string_view locale) {
    const double distance = date - reference;
    if (!std::isfinite(distance)) return {};
    const std::optional<Interval> rounded = interval(distance);
    if (!rounded) return "now";
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
    // A count of a million or more is written with three significant digits and a power of ten
    // ("in 3.17E300 years"): written out, a far date's count would run to hundreds of digits.
    icu::NumberFormat* counting = nullptr;
    if (std::fabs(rounded->count) >= kPlainestCount) {
        counting = icu::NumberFormat::createScientificInstance(where, status);
        if (U_FAILURE(status) || !counting) return {};
        counting->setMaximumFractionDigits(2);
    }
    icu::RelativeDateTimeFormatter formatter(where, counting, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    // Numeric always: "in 1 day", never "tomorrow".
    formatter.formatNumeric(rounded->count, icuUnit(rounded->unit), out, status);
    if (U_FAILURE(status)) return {};
    std::string text;
    out.toUTF8String(text);
    return text;
}

}  // namespace nimbril::RelativeTime
