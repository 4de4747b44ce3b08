#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nimbril {

// Other programs' SQLite databases, opened read-only: never created or changed. Safe to use from
// any thread, so a slow or locked database is read away from the main thread.
class DatabaseReader {
public:
    DatabaseReader() = default;
    virtual ~DatabaseReader() = default;
    DatabaseReader(const DatabaseReader&) = delete;
    DatabaseReader& operator=(const DatabaseReader&) = delete;

    // The bytes in the first column of the first row that `query` yields from the database at
    // `file`. A database its owner holds locked is waited for up to `busySeconds`. Nothing when it
    // cannot be opened or read, or the value is empty or null.
    virtual std::optional<std::string> firstValue(const std::filesystem::path& file, const std::string& query,
                                                  double busySeconds) const = 0;
};

}  // namespace nimbril
