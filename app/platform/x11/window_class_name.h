#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The class of a WM_CLASS value (instance NUL class NUL): its second part, else its first.
std::optional<std::string> windowClassOf(std::string_view wmClass);
// The name of the desktop entry for a window class: the entry whose id is the class (as it is,
// else lower-cased) or whose StartupWMClass is the class, else the class itself. When the
// entry named by the class stands but cannot be read (a FIFO, a folder, a file too large), no
// app is named. Entries are read as files from outside (`readDesktopEntry`).
std::optional<std::string> appNameOfClass(const std::string& windowClass,
                                          const std::vector<std::filesystem::path>& dataFolders);

}  // namespace nimbril
