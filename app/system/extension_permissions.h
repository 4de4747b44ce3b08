#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// What an extension says it reaches, as its manifest and its directory listing declare it. Shown
// to the person; the runtime does not enforce it.
struct ExtensionPermissions {
    std::optional<std::vector<std::string>> network;  // host names, "*.example.com" for sub-domains
    std::optional<std::vector<std::string>> files;    // folders it may ask the person to grant
    std::optional<std::vector<std::string>> exec;     // programs it may run
    friend bool operator==(const ExtensionPermissions&, const ExtensionPermissions&) = default;
};

}  // namespace nimbril
