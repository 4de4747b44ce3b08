#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The class of a WM_CLASS value (instance NUL class NUL): its second part, else its first.
std::optional<std::string> windowClassOf(std::string_view wmClass);
// The name of the desktop entry for a window class: the entry whose id or StartupWMClass is the
// class (in any case), else the class itself.
std::string appNameOfClass(const std::string& windowClass, const std::vector<std::filesystem::path>& dataFolders);

}  // namespace nimbril
