#include "app/platform/database/lazy_database_reader.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeDatabaseReader = DatabaseReader* (*)(const ModuleHost*);

}  // namespace

LazyDatabaseReader::LazyDatabaseReader(std::filesystem::path modules)
    : m_reader(std::move(modules), "nimbril-database", "nimbril_make_database_reader", [](void* factory) {
          return std::unique_ptr<DatabaseReader>(reinterpret_cast<MakeDatabaseReader>(factory)(&programModuleHost()));
      }) {}

std::optional<std::string> LazyDatabaseReader::firstValue(const std::filesystem::path& file, const std::string& query,
                                                          double busySeconds) const {
    if (const DatabaseReader* reader = m_reader.get()) return reader->firstValue(file, query, busySeconds);
    return std::nullopt;
}

}  // namespace nimbril
