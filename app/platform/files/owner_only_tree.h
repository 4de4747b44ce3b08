#pragma once

#include <cstddef>
#include <filesystem>

namespace nimbril {

// Takes every permission of the group and others from what this user owns in `folder` and in
// the real folders below it down to `depth` levels (0644 becomes 0600, 0755 becomes 0700: what
// the owner may do stays), so that what was made before the folder became private is private
// too. A symbolic link is never followed nor changed, what another user owns stays as it is, and
// nothing on another file system is entered; at most `kMostNarrowedEntries` entries are looked
// at. How many entries it changed.
inline constexpr std::size_t kMostNarrowedEntries = 20'000;
std::size_t keepTreeToOwner(const std::filesystem::path& folder, int depth);

}  // namespace nimbril
