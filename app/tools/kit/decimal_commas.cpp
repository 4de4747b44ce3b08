#include "app/tools/kit/decimal_commas.h"

#include <memory>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace nimbril::UnitConversion {
namespace {

bool writesDecimalComma(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    return U_SUCCESS(status) &&
           symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol) == icu::UnicodeString(u",");
}

icu::UnicodeString replacedAll(const icu::UnicodeString& text, const char16_t* pattern, const char16_t* replacement) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(icu::UnicodeString(pattern), text, 0, status);
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString out = matcher.replaceAll(icu::UnicodeString(replacement), status);
    return U_SUCCESS(status) ? out : text;
}

}  // namespace

std::string decimalCommas(std::string_view text, const icu::Locale& locale) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    if (writesDecimalComma(locale)) {
        unicode = replacedAll(unicode, uR"((?<=\d)\.(?=\d{3}(?!\d)))", u"");
        unicode = replacedAll(unicode, uR"((?<=\d),(?=\d))", u".");
    } else {
        unicode = replacedAll(unicode, uR"((?<=\d),(?=\d{1,2}(?!\d)))", u".");
    }
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace nimbril::UnitConversion
