#pragma once

#include "app/platform/database/database_reader.h"

namespace nimbril {

// The database reader over SQLite, in process. Each read opens the database by its read-only URI
// and closes it again.
class SqliteDatabaseReader final : public DatabaseReader {
public:
    std::optional<std::string> firstValue(const std::filesystem::path& file, const std::string& query,
                                          double busySeconds) const override;
};

// The URI the database is opened by: the path percent-encoded, so "?", "#" or "%" in it can
// neither add a parameter nor name another file.
std::string readOnlyDatabaseURI(const std::filesystem::path& file);

}  // namespace nimbril
