#pragma once

#include <filesystem>
#include <string_view>

namespace nimbril {

// Whether two items are regular files (a link is never followed) that hold the same bytes, read
// side by side in chunks: memory stays at two chunks however large they are, and files of
// different sizes are not read at all. False when either cannot be opened or read.
bool holdSameBytes(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether the item at `file` is a regular file (a link is never followed) holding exactly `bytes`.
bool holdsBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace nimbril
