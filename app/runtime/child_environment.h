#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

using EnvironmentMap = std::map<std::string, std::string>;

// The runtime child's PATH: the existing entries in their order (empty pieces dropped,
// duplicates kept), then "/opt/homebrew/bin", "/usr/local/bin" and the folder of the Node.js
// executable, each only when not already there, so the extensions' own tools are found.
std::string extendedPath(const std::optional<std::string>& existing, std::string_view nodeDirectory);

// The runtime child's environment: the application's, with PATH extended as above, then every
// entry of `extra` on top (a PATH there wins too).
EnvironmentMap runtimeChildEnvironment(const EnvironmentMap& application, std::string_view nodeDirectory,
                                       const EnvironmentMap& extra);

}  // namespace nimbril
