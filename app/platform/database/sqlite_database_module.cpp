#include "app/platform/database/sqlite_database_reader.h"
#include "app/platform/modules/module_entry.h"

// The database reader's module: SQLite, loaded by the program on the first read.
NIMBRIL_MODULE_EXPORT nimbril::DatabaseReader* nimbril_make_database_reader(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::SqliteDatabaseReader();
}
