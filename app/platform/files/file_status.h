#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// The permission bits of a regular file (links followed); none for anything else or nothing.
std::optional<unsigned> regularFileMode(const std::filesystem::path& file);

// When the file's contents last changed, to the nanosecond; none when it cannot be read.
std::optional<timespec> modificationTime(const std::filesystem::path& file);

// Sets the modification time, leaving the access time alone; false with errno set on failure.
bool setModificationTime(const std::filesystem::path& file, timespec time);

// Whether the item at `path` is itself a regular file: a link is never followed, so a link to
// one is not.
bool isRegularFileItself(const std::filesystem::path& path);

// Whether `file` is a regular file (links followed) this process may run.
bool isExecutableFile(const std::filesystem::path& file);

// The names of a folder's entries, hidden ones included, in the order the system lists them;
// none when the folder cannot be listed.
std::optional<std::vector<std::string>> folderEntryNames(const std::filesystem::path& folder);

// Whether this process may create files in `folder`.
bool isWritableFolder(const std::filesystem::path& folder);
// The same, with the system's reason when it may not (permission, a read-only file system).
Result<void, std::error_code> checkWritableFolder(const std::filesystem::path& folder);

}  // namespace nimbril
