#include "app/platform/location/geocode_glib_reverse_geocoder.h"
#include "app/platform/modules/module_entry.h"

// The reverse geocoder's module: geocode-glib, loaded by the program when it first names a town.
NIMBRIL_MODULE_EXPORT nimbril::ReverseGeocoder* nimbril_make_reverse_geocoder(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::GeocodeGlibReverseGeocoder();
}
