#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nimbril {

// The scheme and the authority of a URL reference, read by one rule for every reader of web
// addresses in the application. The views point into the reference that was read.

// The scheme as written: the text before the first ":" when no "/", "?" or "#" comes before it
// and it is not empty. Its characters are not checked here (isUrlReference does).
std::optional<std::string_view> urlScheme(std::string_view reference);

// What stands between "//" and the next "/", "?" or "#": user information up to the last "@"
// (skipped), the host, and the port after the host's ":". An IPv6 literal stands in brackets;
// `host` is without them, `writtenHost` with them.
struct UrlAuthority {
    std::string_view host;         // may be empty ("https:///path")
    std::string_view writtenHost;  // the host as written, brackets and all
    std::string_view port;         // after the host's ":", or empty
    bool ipv6Literal = false;
    std::size_t end = 0;  // where the authority ends in the reference
};

// The authority of a reference whose scheme (or the reference itself) is followed by "//"; none
// without "//", or when a bracket is not closed or the bracketed host is followed by anything but
// ":" and a port.
std::optional<UrlAuthority> urlAuthority(std::string_view reference);

}  // namespace nimbril
