#pragma once

#include <filesystem>
#include <string_view>

namespace nimbril {

// Removes every entry of `folder` but the one named `keep`, whole folders with their contents,
// through the folder's own descriptor: a symbolic link is removed as a link, never followed.
// Removal errors are ignored; a folder that cannot be opened counts as empty.
void sweepFolderExcept(const std::filesystem::path& folder, std::string_view keep);

}  // namespace nimbril
