#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// One shortcut of the Shortcuts folder: an executable file whose name, without its extension, is
// the shortcut's name, and whose identifier is a name-based UUID of its path inside the folder, so
// it stays the same while the file keeps its place.
struct ShortcutFile {
    std::string name;
    std::string identifier;
    std::filesystem::path path;

    friend bool operator==(const ShortcutFile&, const ShortcutFile&) = default;
};

// Why a listing found nothing to list.
struct ShortcutFolderError {
    std::string folder;
    std::string description() const { return "No folder named “" + folder + "”."; }
};

namespace ShortcutFolder {

// The executable files directly in `root` (the Shortcuts folder), or in its sub-folder `folder`,
// sorted by name. A missing root lists nothing; a missing sub-folder, or a name that is not a
// single folder name, is an error.
Result<std::vector<ShortcutFile>, ShortcutFolderError> list(const std::filesystem::path& root,
                                                            const std::optional<std::string>& folder);
// The shortcut with that identifier (any case), else the first with that name, in the root and
// then in each sub-folder in name order.
std::optional<ShortcutFile> find(const std::filesystem::path& root, std::string_view identifierOrName);
// The version 5 UUID of a path inside the Shortcuts folder, upper-case.
std::string identifier(std::string_view relativePath);

}  // namespace ShortcutFolder
}  // namespace nimbril
