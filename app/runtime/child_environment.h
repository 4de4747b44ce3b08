#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/platform/process/process_environment.h"

namespace nimbril {

// The runtime child's PATH: the existing entries in their order (empty pieces dropped,
// duplicates kept), then "/opt/homebrew/bin", "/usr/local/bin" and the folder of the Node.js
// executable, each only when not already there, so the extensions' own tools are found.
std::string extendedPath(const std::optional<std::string>& existing, std::string_view nodeDirectory);

// The runtime child's environment: the application's, with PATH extended as above, then every
// entry of `extra` on top (a PATH there wins too).
Environment runtimeChildEnvironment(const Environment& application, std::string_view nodeDirectory,
                                    const Environment& extra);

}  // namespace nimbril
