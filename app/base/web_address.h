#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The parts of an http or https address that the rules about where the application may go look
// at. The views point into the address that was read.
struct WebAddress {
    std::string scheme;     // "http" or "https", in lower case
    std::string_view host;  // as written; an IPv6 host keeps its brackets
    std::string_view port;  // as written after the host's ":", or empty
};

// Whether a URL scheme (the text before the first ":") is "http" or "https", in any case.
bool isWebScheme(std::string_view scheme);

// An http or https address with "//" and a host, and nothing anywhere that could split it when
// another program reads it (white space, control characters); none for anything else.
std::optional<WebAddress> parseWebAddress(std::string_view address);

}  // namespace nimbril
