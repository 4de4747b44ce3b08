#pragma once

#include <filesystem>

namespace nimbril {

// Shows a file or folder selected in the desktop's file manager (FileManager1.ShowItems on the
// session bus); without that service the folder that holds it is opened instead.
void revealInFileManager(const std::filesystem::path& path);

}  // namespace nimbril
