#pragma once

#include <string_view>

namespace nimbril {

// How deep arrays and objects may nest in JSON text we accept from outside. Deeper documents are
// refused before parsing so no recursive step (conversion, copying, writing) can exhaust the
// stack. The local API, the extension runtime and `vesk mcp` share this one limit.
inline constexpr int kMaxJSONNesting = 256;

// True when no array or object in the text lies deeper than `limit`; brackets inside strings do
// not count. One pass, whether or not the text is valid JSON.
bool jsonNestingWithinLimit(std::string_view text, int limit = kMaxJSONNesting);

}  // namespace nimbril
