#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// Whether the path (links followed) is a regular file this process may execute.
bool isExecutableFile(const std::filesystem::path& path);

// The names of a folder's entries, hidden ones included, in the order the system lists them;
// none when the folder cannot be listed.
std::optional<std::vector<std::string>> folderEntryNames(const std::filesystem::path& folder);

// The current user's home folder from the user database, whatever HOME says; empty when the
// user has no entry.
std::filesystem::path userHomeFolder();

}  // namespace nimbril
