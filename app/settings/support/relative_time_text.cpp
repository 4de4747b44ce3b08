#include "app/settings/support/relative_time_text.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

#include <cmath>

namespace nimbril {

std::string relativeTimeText(double at, double now, std::string_view locale) {
    double seconds = at - now;
    if (!std::isfinite(seconds)) seconds = 0;
    const double size = std::fabs(seconds);
    struct Step {
        double limit, unitSeconds;
        URelativeDateTimeUnit unit;
    };
    static constexpr Step steps[] = {
        {60, 1, UDAT_REL_UNIT_SECOND},
        {3600, 60, UDAT_REL_UNIT_MINUTE},
        {86400, 3600, UDAT_REL_UNIT_HOUR},
        {7 * 86400, 86400, UDAT_REL_UNIT_DAY},
        {30 * 86400, 7 * 86400, UDAT_REL_UNIT_WEEK},
        {365 * 86400, 30 * 86400, UDAT_REL_UNIT_MONTH},
    };
    double amount = std::round(seconds / (365 * 86400.0));
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_YEAR;
    for (const Step& step : steps)
        if (size < step.limit) {
            amount = std::round(seconds / step.unitSeconds);
            unit = step.unit;
            break;
        }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
    icu::RelativeDateTimeFormatter formatter(where, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    formatter.format(amount + 0.0, unit, out, status);
    if (U_FAILURE(status)) return {};
    std::string text;
    out.toUTF8String(text);
    return text;
}

}  // namespace nimbril
