#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// A title as it reads inside a sentence ("Waiting for your city", "Needs a calendar access"):
// its first character lowered, unless the second is not a lower-case letter, as in "API token"
// or "macOS". Characters are grapheme clusters, so an accented capital lowers as one.
std::string inSentence(std::string_view title);

}  // namespace nimbril
