#pragma once

#include "app/base/result.h"
#include "app/runtime/extension_directory_error.h"

#include <filesystem>
#include <string>

// Puts extension packages into the person's extensions folder and takes them out again.
namespace nimbril::ExtensionPackageFiles {

using FileError = ExtensionDirectoryError;

// Copies the package folder `source` to `destination`. The copy is made in a hidden sibling and
// swapped in only when complete, so a failure leaves the previous copy as it was.
Result<void, FileError> installCopy(const std::filesystem::path& source, const std::filesystem::path& destination);

// Removes an installed package. A development link is removed as a link: the folder it points
// to stays untouched.
Result<void, FileError> removePackage(const std::filesystem::path& directory);

// Whether two paths name the same place once "." and ".." are resolved (links are not followed).
bool samePlace(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace nimbril::ExtensionPackageFiles
