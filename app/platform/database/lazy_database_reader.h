#pragma once

#include "app/platform/database/database_reader.h"
#include "app/platform/modules/module_port.h"

namespace nimbril {

// The database reader of the running program: SQLite in its module, loaded on the first read, so
// a run that reads no other program's database maps no SQLite. Without the module nothing can be
// read (the reason is in the log). Safe to use from any thread.
class LazyDatabaseReader final : public DatabaseReader {
public:
    explicit LazyDatabaseReader(std::filesystem::path modules);

    std::optional<std::string> firstValue(const std::filesystem::path& file, const std::string& query,
                                          double busySeconds) const override;

private:
    ModulePort<DatabaseReader> m_reader;
};

}  // namespace nimbril
