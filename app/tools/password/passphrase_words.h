#pragma once

#include <string_view>
#include <vector>

namespace nimbril::PassphraseWords {

// The stored word list: words separated by single spaces and line breaks.
extern const std::string_view source;

// The 1,263 distinct lower-case words of three to five letters, in alphabetical order. Built once,
// on first use, from any thread.
const std::vector<std::string_view>& all();

}  // namespace nimbril::PassphraseWords
