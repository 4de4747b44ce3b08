#pragma once

#include <filesystem>

namespace nimbril {

// Whether a tool made `file` in its private folder (offered for saving rather than revealing):
// its resolved path lies inside the resolved folder. Inside means below "folder/", so a sibling
// whose name merely starts with the folder's ("/tmpx" beside "/tmp") is not.
bool isGenerated(const std::filesystem::path& file, const std::filesystem::path& privateFolder);

}  // namespace nimbril
