#include "app/tools/page/table_value_font.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "app/design/formatting.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

bool isCodeMark(UChar32 scalar) {
    switch (scalar) {
        case '/':
        case '-':
        case '_':
        case ':':
        case '.':
        case '=':
        case '+':
        case '#':
        case '@':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool looksLikeCode(std::string_view value) {
    if (Formatting::looksPathOrHashShaped(value)) return true;
    std::size_t characters = 0;
    forEachCharacter(value, [&](std::string_view) { ++characters; });
    if (characters < 4) return false;
    bool marked = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(value.data());
    const auto length = static_cast<int32_t>(value.size());
    for (int32_t at = 0; at < length;) {
        UChar32 scalar = 0;
        U8_NEXT(bytes, at, length, scalar);
        if (scalar < 0) continue;
        if (u_isUWhiteSpace(scalar)) return false;
        const auto type = static_cast<UCharCategory>(u_charType(scalar));
        if (type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER || isCodeMark(scalar))
            marked = true;
    }
    return marked;
}

}  // namespace nimbril
