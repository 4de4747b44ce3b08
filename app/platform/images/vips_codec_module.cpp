#include "app/platform/images/vips_image_codec.h"
#include "app/platform/modules/module_entry.h"

// The image codec's module: libvips with lcms2 and exiv2, loaded by the program on first use.
// `abilitiesFile` may be null (no file).
NIMBRIL_MODULE_EXPORT nimbril::ImageCodec* nimbril_make_image_codec(const nimbril::ModuleHost* host,
                                                                    const char* abilitiesFile) {
    nimbril::adoptModuleHost(*host);
    std::optional<std::filesystem::path> file;
    if (abilitiesFile) file = std::filesystem::path(abilitiesFile);
    return new nimbril::VipsImageCodec(std::move(file));
}
