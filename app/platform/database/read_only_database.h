#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nimbril {

// The bytes in the first column of the first row that `query` yields from the SQLite database at
// `file`, opened read-only, never created or changed. A database its owner holds locked is waited
// for up to `busySeconds`. Nothing when it cannot be opened or read, or the value is empty or null.
std::optional<std::string> firstDatabaseValue(const std::filesystem::path& file, const std::string& query,
                                              double busySeconds = 1.0);

// The URI the database is opened by: the path percent-encoded, so "?", "#" or "%" in it can
// neither add a parameter nor name another file.
std::string readOnlyDatabaseURI(const std::filesystem::path& file);

}  // namespace nimbril
