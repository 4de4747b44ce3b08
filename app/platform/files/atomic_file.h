#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nimbril {

// Writes a file so that readers see either the old or the new contents, never a mix: a
// temporary file in the same folder, flushed, then renamed over the target. A symbolic link
// at `path` stays a link; its target is replaced instead. Returns an empty string on success,
// else a sentence saying what failed; on failure the old file is untouched and no temporary
// file is left behind.
std::string writeFileAtomically(const std::filesystem::path& path, std::string_view contents, unsigned mode = 0644);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::filesystem::path& path, std::string& contents);

}  // namespace nimbril
