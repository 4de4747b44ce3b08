#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// Links that producers put on cards, as far as views look at them.

// Whether the link's scheme, lowered, is http or https: the only links a view opens.
bool isWebLink(std::string_view url);

// The link's host in percent-encoded form (bytes that may not stand in a host as they are,
// letters beyond ASCII among them, are encoded), without user, password, port or the brackets
// of an IPv6 address; empty when the link has no host.
std::string linkHost(std::string_view url);

}  // namespace nimbril
