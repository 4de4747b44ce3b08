#include "app/platform/location/geocode_glib_reverse_geocoder.h"

#include <geocode-glib/geocode-glib.h>

#include <memory>
#include <utility>

#include "app/platform/log.h"

namespace nimbril {
namespace {

constexpr const char* kGeocoderCategory = "app.nimbril.mac.location";

struct Lookup {
    GeocodeGlibReverseGeocoder* geocoder;
    GCancellable* cancellable;
    ReverseGeocoder::Named named;
};

void resolved(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Lookup> lookup(static_cast<Lookup*>(data));
    GError* error = nullptr;
    GeocodePlace* place = geocode_reverse_resolve_finish(GEOCODE_REVERSE(source), result, &error);
    g_object_unref(source);
    const bool cancelled = g_cancellable_is_cancelled(lookup->cancellable);
    if (!cancelled) lookup->geocoder->pending.erase(lookup->cancellable);
    g_object_unref(lookup->cancellable);
    std::optional<std::string> town;
    if (place) {
        if (const char* name = geocode_place_get_town(place); name && *name) town = name;
        g_object_unref(place);
    } else if (error && !cancelled) {
        logInfo(kGeocoderCategory, std::string("The town could not be named: ") + error->message);
    }
    if (error) g_error_free(error);
    // A cancelled lookup belongs to a geocoder that is gone.
    if (!cancelled && lookup->named) lookup->named(std::move(town));
}

}  // namespace

GeocodeGlibReverseGeocoder::~GeocodeGlibReverseGeocoder() {
    for (GCancellable* cancellable : pending) g_cancellable_cancel(cancellable);
}

void GeocodeGlibReverseGeocoder::nameTown(LocationFix fix, Named named) {
    GeocodeLocation* location = geocode_location_new(fix.latitude, fix.longitude, GEOCODE_LOCATION_ACCURACY_CITY);
    GeocodeReverse* reverse = geocode_reverse_new_for_location(location);
    g_object_unref(location);
    GCancellable* cancellable = g_cancellable_new();
    pending.insert(cancellable);
    // The lookup holds its own reference to the cancellable until its answer is read.
    auto* lookup = new Lookup{this, G_CANCELLABLE(g_object_ref(cancellable)), std::move(named)};
    g_object_unref(cancellable);
    geocode_reverse_resolve_async(reverse, lookup->cancellable, resolved, lookup);
}

}  // namespace nimbril
