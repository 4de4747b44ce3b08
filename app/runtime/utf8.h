#pragma once

#include <cstddef>
#include <string_view>

// Walking UTF-8 text by code point; validity is checked by isValidUtf8 (app/system).
namespace nimbril::utf8 {

// The code point starting at `at`, advancing `at` past it. Bytes that are not valid UTF-8
// read as U+FFFD one byte at a time.
char32_t decodeAt(std::string_view text, std::size_t& at);

// Where the last code point of a non-empty text starts.
std::size_t lastCodePointStart(std::string_view text);

}  // namespace nimbril::utf8
