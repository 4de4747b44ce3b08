#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace nimbril {

// Removes every entry of `folder` but the one named `keep`, whole folders with their contents,
// through the folder's own descriptor: a symbolic link is removed as a link, never followed.
// Removal errors are ignored; a folder that cannot be opened counts as empty.
void sweepFolderExcept(const std::filesystem::path& folder, std::string_view keep);

// Which folder a path named when it was looked at, to know that folder again later.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

// The identity of `folder` when it is itself a folder this user owns (a link to one is not).
std::optional<FolderIdentity> ownFolderIdentity(const std::filesystem::path& folder);

// Removes `folder` with everything in it, as the sweep removes entries, when it is still the
// folder `identity` names and this user's own; a link in its place, or another folder put there
// since, is left alone. Whether the folder is gone.
bool removeFolderTree(const std::filesystem::path& folder, FolderIdentity identity);

}  // namespace nimbril
