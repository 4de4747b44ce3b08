#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The folders whose "applications" sub-folders hold desktop entries, most important first:
// $XDG_DATA_HOME (or ~/.local/share), then $XDG_DATA_DIRS (or /usr/local/share:/usr/share).
std::vector<std::filesystem::path> applicationDataFolders(const std::optional<std::string>& dataHome,
                                                          const std::optional<std::string>& dataDirs,
                                                          const std::optional<std::filesystem::path>& home);

// The `Name=` of "<desktop id>.desktop" in the first folder that has it. None when no folder has
// it, the entry has no name, or the id could leave the folder (a "/" or a leading ".").
std::optional<std::string> desktopAppName(const std::string& desktopID,
                                          const std::vector<std::filesystem::path>& dataFolders);

}  // namespace nimbril
