#include "app/platform/camera/qt_cameras.h"
#include "app/platform/modules/module_entry.h"

// The cameras through Qt Multimedia, loaded by the program when the mirror first asks for one.

NIMBRIL_MODULE_EXPORT nimbril::Cameras* nimbril_make_cameras(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::QtCameras();
}
