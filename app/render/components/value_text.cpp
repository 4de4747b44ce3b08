#include "app/render/components/value_text.h"

#include <cmath>

#include <unicode/uchar.h>

#include "app/base/utf8.h"

namespace nimbril {
namespace {

// 2^63: the first magnitude that no 64-bit signed integer holds, exactly representable.
constexpr double kIntegerLimit = 9223372036854775808.0;

bool isWritable(const TypedValue& value) {
    const auto number = value.numericValue();
    if (!number) return true;
    return std::isfinite(*number) && std::fabs(*number) < kIntegerLimit;
}

}  // namespace

std::string valueText(const TypedValue& value, Formatting::Density density, std::string_view locale, double now) {
    if (!isWritable(value)) return std::string(kUnwritableValue);
    std::string text = Formatting::string(value, density, locale, now);
    // A clock at a moment that cannot be written (or any text the formatter gave up on).
    if (text.empty() && value.kind() == TypedValue::Kind::Clock) return std::string(kUnwritableValue);
    return text;
}

ClockTextRuns splitClockText(std::string_view text) {
    // Where the last white space starts and ends, by code point.
    std::size_t spaceStart = std::string_view::npos;
    std::size_t spaceEnd = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(text, pos);
        if (c != kInvalidCodePoint && u_isUWhiteSpace(static_cast<UChar32>(c))) {
            spaceStart = start;
            spaceEnd = pos;
        }
    }
    if (spaceStart == std::string_view::npos) return {std::string(text), {}};
    const std::string_view mark = text.substr(spaceEnd);
    for (std::size_t pos = 0; pos < mark.size();) {
        const char32_t c = decodeUtf8(mark, pos);
        if (c != kInvalidCodePoint && u_isdigit(static_cast<UChar32>(c))) return {std::string(text), {}};
    }
    if (mark.empty()) return {std::string(text), {}};
    return {std::string(text.substr(0, spaceEnd)), std::string(mark)};
}

ValueChange valueChange(const TypedValue& from, const TypedValue& to, bool reduceMotion) {
    if (reduceMotion) return ValueChange::crossFade;
    if (to.kind() == TypedValue::Kind::Clock) return ValueChange::rollUp;
    const auto before = from.numericValue();
    const auto after = to.numericValue();
    if (!before || !after || !std::isfinite(*before) || !std::isfinite(*after)) return ValueChange::crossFade;
    return *after < *before ? ValueChange::rollDown : ValueChange::rollUp;
}

}  // namespace nimbril
