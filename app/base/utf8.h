#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Walking, checking and repairing UTF-8 text by code point. Every program shares these, so text
// from a producer is judged the same way in the application, `vesk` and the hook helper.
namespace nimbril {

inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at `pos`, advancing `pos` past it. A byte that does not start a valid sequence
// (overlong, surrogate, beyond U+10FFFF, cut short) yields kInvalidCodePoint and advances by one.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

// The same, with U+FFFD in place of each invalid byte.
inline char32_t decodeUtf8OrReplacement(std::string_view text, std::size_t& pos) {
    const char32_t c = decodeUtf8(text, pos);
    return c == kInvalidCodePoint ? kReplacementCharacter : c;
}

void appendUtf8(std::string& out, char32_t codePoint);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or stray bytes).
bool isValidUtf8(std::string_view bytes);

// Every invalid byte dropped.
std::string withoutInvalidUtf8(std::string_view text);
// Every invalid byte replaced by U+FFFD; valid text comes back unchanged.
std::string withInvalidUtf8Replaced(std::string_view text);

std::size_t codePointCount(std::string_view text);

// The first `count` code points.
std::string_view codePointPrefix(std::string_view text, std::size_t count);

// Where the last code point of a non-empty text starts.
std::size_t lastCodePointStart(std::string_view text);

}  // namespace nimbril
