#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace nimbril {

// The programs the application carries (`vesk`, `nimbril-hook`) live in its resources'
// "bin" folder: <folder of the executable>/../share/nimbril/bin, in the build tree and in an
// install alike. Nothing when the program is not there.
std::optional<std::filesystem::path> bundledProgram(const std::filesystem::path& executable, std::string_view name);
// The same for the running executable.
std::optional<std::filesystem::path> bundledProgram(std::string_view name);

}  // namespace nimbril
