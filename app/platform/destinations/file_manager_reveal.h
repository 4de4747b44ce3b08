#pragma once

#include <filesystem>
#include <vector>

namespace nimbril {

// Shows a file or folder selected in the desktop's file manager (FileManager1.ShowItems on the
// session bus); without that service the folder that holds it is opened instead.
void revealInFileManager(const std::filesystem::path& path);
// Several at once, all selected; without the service, the folder of the first is opened.
void revealInFileManager(const std::vector<std::filesystem::path>& paths);

}  // namespace nimbril
