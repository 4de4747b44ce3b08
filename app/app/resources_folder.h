#pragma once

#include <filesystem>
#include <optional>

namespace nimbril {

// <folder of the executable>/../share/nimbril, in the build tree and in an installation alike;
// none when it is not there.
std::optional<std::filesystem::path> resourcesFolder();

}  // namespace nimbril
