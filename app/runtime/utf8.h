#pragma once

#include <cstddef>
#include <string_view>

namespace nimbril::utf8 {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValid(std::string_view text);

// The code point starting at `at`, advancing `at` past it. Bytes that are not valid UTF-8
// read as U+FFFD one byte at a time.
char32_t decodeAt(std::string_view text, std::size_t& at);

// Where the last code point of a non-empty text starts.
std::size_t lastCodePointStart(std::string_view text);

}  // namespace nimbril::utf8
