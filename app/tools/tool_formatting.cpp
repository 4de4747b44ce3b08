#include "app/tools/tool_formatting.h"

#include <cmath>
#include <memory>

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

#include "app/base/utf8.h"

namespace nimbril::ToolFormatting {
namespace {

bool isHexDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F') ||
           (c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF21' && c <= U'\uFF26') ||
           (c >= U'\uFF41' && c <= U'\uFF46');
}

struct Unit {
    double seconds;
    URelativeDateTimeUnit unit;
};

// Largest first: the first unit the distance fills at least once names it.
constexpr Unit kUnits[] = {
    {365.0 * 86400, UDAT_REL_UNIT_YEAR}, {30.0 * 86400, UDAT_REL_UNIT_MONTH}, {7.0 * 86400, UDAT_REL_UNIT_WEEK},
    {86400, UDAT_REL_UNIT_DAY},          {3600, UDAT_REL_UNIT_HOUR},          {60, UDAT_REL_UNIT_MINUTE},
};

}  // namespace

bool isHexColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (!isHexDigit(decodeUtf8(text, pos))) return false;
        ++count;
    }
    return count == 3 || count == 6 || count == 8;
}

std::string relative(double date, double now, std::string_view locale) {
    const double distance = date - now;
    if (!std::isfinite(distance)) return {};
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    double amount = std::trunc(distance);
    for (const Unit& candidate : kUnits) {
        if (std::fabs(distance) >= candidate.seconds) {
            unit = candidate.unit;
            amount = std::trunc(distance / candidate.seconds);
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale loc = locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
    icu::RelativeDateTimeFormatter formatter(loc, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString out;
    formatter.format(amount, unit, out, status);
    if (U_FAILURE(status)) return {};
    std::string text;
    out.toUTF8String(text);
    return text;
}

}  // namespace nimbril::ToolFormatting
