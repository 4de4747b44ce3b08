#pragma once

#include <ctime>
#include <filesystem>
#include <optional>

namespace nimbril {

// The permission bits of a regular file (links followed); none for anything else or nothing.
std::optional<unsigned> regularFileMode(const std::filesystem::path& file);

// When the file's contents last changed, to the nanosecond; none when it cannot be read.
std::optional<timespec> modificationTime(const std::filesystem::path& file);

// Sets the modification time, leaving the access time alone; false with errno set on failure.
bool setModificationTime(const std::filesystem::path& file, timespec time);

// Whether `file` is a regular file (links followed) this process may run.
bool isExecutableFile(const std::filesystem::path& file);

// Whether this process may create files in `folder`.
bool isWritableFolder(const std::filesystem::path& folder);

}  // namespace nimbril
