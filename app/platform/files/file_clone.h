#pragma once

#include <filesystem>

namespace nimbril {

// A clone of a regular file where the file system shares blocks (btrfs, XFS), with the source's
// permission bits; `to` must not exist yet. False elsewhere, and then no target is left behind.
bool cloneFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace nimbril
