#pragma once

#include <set>

#include "app/platform/location/reverse_geocoder.h"

typedef struct _GCancellable GCancellable;

namespace nimbril {

// The reverse geocoder over geocode-glib, which asks the desktop's Nominatim service. Its
// answers come through the GLib main context that Qt's event loop turns on the main thread.
class GeocodeGlibReverseGeocoder final : public ReverseGeocoder {
public:
    GeocodeGlibReverseGeocoder() = default;
    ~GeocodeGlibReverseGeocoder() override;
    GeocodeGlibReverseGeocoder(const GeocodeGlibReverseGeocoder&) = delete;
    GeocodeGlibReverseGeocoder& operator=(const GeocodeGlibReverseGeocoder&) = delete;

    void nameTown(LocationFix fix, Named named) override;

    // Lookups under way, cancelled when the geocoder goes.
    std::set<GCancellable*> pending;
};

}  // namespace nimbril
