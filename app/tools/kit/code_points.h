#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace nimbril {

// One code point of a UTF-8 text and the bytes it takes there.
struct CodePoint {
    char32_t value = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

// The text cut into code points, for readers that scan a fixed grammar in one pass. A faulty
// byte sequence is one U+FFFD of its own.
std::vector<CodePoint> codePoints(std::string_view text);

// A decimal digit of any script (Unicode's Nd): what ICU's patterns mean by \d.
bool isDecimalDigit(char32_t c);

// Unicode white space: what ICU's patterns mean by \s.
bool isUnicodeSpace(char32_t c);

}  // namespace nimbril
