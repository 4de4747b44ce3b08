#pragma once
// UTF-8 helpers shared by the card texts and the output reduction.

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbril::vesk {

inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

// Decodes the code point at `pos` and advances `pos` past it. An invalid or cut sequence yields
// kInvalidCodePoint and advances by one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t codePoint);

// The Unicode White_Space property.
bool isUnicodeSpace(char32_t codePoint);

// Splits on runs of Unicode white space and joins the pieces with single spaces.
std::string collapseSpace(std::string_view text);

// Drops every byte that is not part of a valid UTF-8 sequence.
std::string withoutInvalidUtf8(std::string_view text);

std::size_t codePointCount(std::string_view text);

// The first `count` code points of valid UTF-8 text.
std::string_view codePointPrefix(std::string_view text, std::size_t count);

}  // namespace nimbril::vesk
