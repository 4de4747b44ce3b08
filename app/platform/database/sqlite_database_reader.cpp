#include "app/platform/database/sqlite_database_reader.h"

#include "app/base/percent_encoding.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace nimbril {

std::string readOnlyDatabaseURI(const std::filesystem::path& file) {
    return "file:" + percentEncoded(file.string(), "/") + "?mode=ro";
}

std::optional<std::string> SqliteDatabaseReader::firstValue(const std::filesystem::path& file, const std::string& query,
                                                            double busySeconds) const {
    sqlite3* database = nullptr;
    const std::string uri = readOnlyDatabaseURI(file);
    if (sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return std::nullopt;
    }
    const double milliseconds = std::isfinite(busySeconds) ? std::clamp(busySeconds * 1000, 0.0, 60000.0) : 0;
    sqlite3_busy_timeout(database, static_cast<int>(milliseconds));
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> value;
    if (sqlite3_prepare_v2(database, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const void* bytes = sqlite3_column_blob(statement, 0);
        const int size = sqlite3_column_bytes(statement, 0);
        if (bytes && size > 0) value.emplace(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    }
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return value;
}

}  // namespace nimbril
