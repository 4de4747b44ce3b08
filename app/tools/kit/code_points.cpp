#include "app/tools/kit/code_points.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace nimbril {

std::vector<CodePoint> codePoints(std::string_view text) {
    std::vector<CodePoint> points;
    points.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t at = 0;
    while (at < length) {
        const std::int64_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        points.push_back({c < 0 ? U'\uFFFD' : static_cast<char32_t>(c), static_cast<std::size_t>(start),
                          static_cast<std::size_t>(at)});
    }
    return points;
}

bool isDecimalDigit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)); }

bool isUnicodeSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

}  // namespace nimbril
