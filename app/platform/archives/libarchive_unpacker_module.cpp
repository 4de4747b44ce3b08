#include "app/platform/archives/libarchive_zip_unpacker.h"
#include "app/platform/modules/module_entry.h"

// The zip unpacker's module: libarchive, loaded by the program on the first archive it unpacks.
NIMBRIL_MODULE_EXPORT nimbril::ZipUnpacker* nimbril_make_zip_unpacker(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::LibarchiveZipUnpacker();
}
