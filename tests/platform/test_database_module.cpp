// Stands in for the database module in the lazy reader's tests: the fake reader, with one value
// stored in one file.
#include "app/platform/database/fake_database_reader.h"
#include "app/platform/modules/module_entry.h"

NIMBRIL_MODULE_EXPORT nimbril::DatabaseReader* nimbril_make_database_reader(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    auto* reader = new nimbril::FakeDatabaseReader();
    reader->store("/stored/state.vscdb", "stored value");
    return reader;
}
