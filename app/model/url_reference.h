#pragma once

#include <string_view>

namespace nimbril {

// Whether the text reads as a URL reference: not empty, no white space or control characters,
// none of the characters a URL never holds unescaped, well-formed percent escapes, and a
// well-formed scheme when it has one. Every link a producer or a package declares passes it.
bool isUrlReference(std::string_view text);

}  // namespace nimbril
