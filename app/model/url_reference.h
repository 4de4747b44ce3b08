#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// Whether the text reads as a URL reference: not empty, no white space or control characters,
// none of the characters a URL never holds unescaped, well-formed percent escapes, and a
// well-formed scheme when it has one. Every link a producer or a package declares passes it.
bool isUrlReference(std::string_view text);

// The scheme of a URL reference, as written; none when it has no scheme.
std::optional<std::string_view> urlScheme(std::string_view reference);

// The host of a URL reference with an authority ("scheme://host"), without user, port or the
// brackets of an IPv6 address; none when it has no authority or the host is empty.
std::optional<std::string_view> urlHost(std::string_view reference);

}  // namespace nimbril
