#include "app/platform/location/geoclue_location_service.h"
#include "app/platform/modules/module_entry.h"

// The location service's module: GeoClue through Qt Positioning, loaded by the program when it is
// first asked where the computer is. The service lives on the thread that asks.
NIMBRIL_MODULE_EXPORT nimbril::LocationService* nimbril_make_location_service(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::GeoClueLocationService();
}
