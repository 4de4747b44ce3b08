// Stands in for the archives module in the lazy unpacker's tests: the fake unpacker, which writes
// an archive's bytes into one file.
#include "app/platform/archives/fake_zip_unpacker.h"
#include "app/platform/modules/module_entry.h"

NIMBRIL_MODULE_EXPORT nimbril::ZipUnpacker* nimbril_make_zip_unpacker(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::FakeZipUnpacker();
}
