#pragma once

#include <string_view>

// Which characters count as space, and trimming by them. Each rule names its set, so a caller
// says which one its format wants instead of writing another loop.
namespace nimbril {

// The Unicode White_Space property: tab to carriage return, space, U+0085, the space separators
// and the line and paragraph separators.
bool isWhiteSpace(char32_t c);

// Space within a line: tab and the Unicode space separators (Zs).
bool isHorizontalSpace(char32_t c);

// Both ends trimmed of White_Space. Invalid UTF-8 counts as text, never as space.
std::string_view trimmedWhiteSpace(std::string_view text);

// Both ends trimmed of tabs and space separators; line breaks stay.
std::string_view trimmedHorizontalSpace(std::string_view text);

// Both ends trimmed of the ASCII spaces " \t\r\n\v\f".
std::string_view trimmedAsciiSpace(std::string_view text);

// Both ends trimmed of spaces and tabs only.
std::string_view trimmedBlanks(std::string_view text);

// Both ends trimmed of the code points for which `isTrimmed` holds.
template <typename Predicate>
std::string_view trimmedBy(std::string_view text, Predicate&& isTrimmed);

}  // namespace nimbril

#include "app/base/utf8.h"

namespace nimbril {

template <typename Predicate>
std::string_view trimmedBy(std::string_view text, Predicate&& isTrimmed) {
    while (!text.empty()) {
        std::size_t next = 0;
        const char32_t c = decodeUtf8(text, next);
        if (c == kInvalidCodePoint || !isTrimmed(c)) break;
        text.remove_prefix(next);
    }
    while (!text.empty()) {
        const std::size_t start = lastCodePointStart(text);
        std::size_t next = start;
        const char32_t c = decodeUtf8(text, next);
        // A cut sequence at the end decodes as invalid from its lead byte: it is text.
        if (c == kInvalidCodePoint || next != text.size() || !isTrimmed(c)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

}  // namespace nimbril
