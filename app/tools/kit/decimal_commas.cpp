#include "app/tools/kit/decimal_commas.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "app/tools/kit/code_points.h"

namespace nimbril::UnitConversion {
namespace {

bool writesDecimalComma(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    return U_SUCCESS(status) &&
           symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol) == icu::UnicodeString(u",");
}

// Decimal digits of any script count, as in the locale's own numbers. Every test looks at a
// fixed number of neighbours, so a pass is linear however long the text.
bool digitAt(const std::vector<char32_t>& text, std::size_t at) { return at < text.size() && isDecimalDigit(text[at]); }

// How many digits follow `at`, counting no further than `most` + 1.
std::size_t digitsAfter(const std::vector<char32_t>& text, std::size_t at, std::size_t most) {
    std::size_t count = 0;
    while (count <= most && digitAt(text, at + 1 + count)) ++count;
    return count;
}

bool betweenDigits(const std::vector<char32_t>& text, std::size_t at) {
    return at > 0 && digitAt(text, at - 1) && digitAt(text, at + 1);
}

std::vector<char32_t> decoded(std::string_view text) {
    std::vector<char32_t> out;
    for (const CodePoint& point : codePoints(text)) out.push_back(point.value);
    return out;
}

std::string encoded(const std::vector<char32_t>& text) {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace

std::string decimalCommas(std::string_view text, const icu::Locale& locale) {
    std::vector<char32_t> read = decoded(text);
    std::vector<char32_t> out;
    out.reserve(read.size());
    if (writesDecimalComma(locale)) {
        // A thousands point sits between a digit and exactly three digits: "1.234,5".
        for (std::size_t at = 0; at < read.size(); ++at) {
            if (read[at] == U'.' && at > 0 && digitAt(read, at - 1) && digitsAfter(read, at, 3) == 3) continue;
            out.push_back(read[at]);
        }
        for (std::size_t at = 0; at < out.size(); ++at)
            if (out[at] == U',' && betweenDigits(out, at)) out[at] = U'.';
    } else {
        // Only a comma before one or two final digits is a decimal one: "1,85", not "1,920".
        for (std::size_t at = 0; at < read.size(); ++at) {
            const std::size_t after =
                read[at] == U',' && at > 0 && digitAt(read, at - 1) ? digitsAfter(read, at, 2) : 0;
            out.push_back(after == 1 || after == 2 ? U'.' : read[at]);
        }
    }
    return encoded(out);
}

}  // namespace nimbril::UnitConversion
