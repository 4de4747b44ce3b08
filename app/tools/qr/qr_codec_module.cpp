#include "app/platform/modules/module_entry.h"
#include "app/tools/qr/qr_code_codec.h"

// The QR codec's module: libqrencode, libvips and zbar, loaded by the program on first use.
NIMBRIL_MODULE_EXPORT nimbril::QRCodec* nimbril_make_qr_codec(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::QRCodeCodec();
}
