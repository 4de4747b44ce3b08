#pragma once

#include <cstdint>
#include <filesystem>

namespace nimbril {

// Makes `file` a file of `bytes` bytes that takes no room on disk (a hole throughout), only this
// user may read (0600); an older file there is cut to the new size. A link at the name is
// replaced, never followed. False when it could not be made.
bool makeSparseFile(const std::filesystem::path& file, std::uint64_t bytes);

}  // namespace nimbril
