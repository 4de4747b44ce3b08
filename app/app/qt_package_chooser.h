#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace nimbril {

// Qt's own file dialog for "Install…": a ".nimbril" file in any letter case, or an extension
// folder's package.json, which stands for its folder because the dialog picks files or folders
// but not both. Opens without blocking; `done` gets nothing when the person closes it.
std::function<void(std::function<void(std::optional<std::filesystem::path>)> done)> qtPackageChooser();

// The package a chosen file stands for: a package.json's folder, else the file itself.
std::filesystem::path chosenPackage(const std::filesystem::path& chosen);

}  // namespace nimbril
