// Stands in for the geocoder module in the lazy geocoder's tests: the fake geocoder, answered
// from the test through the function below.
#include "app/platform/location/fake_reverse_geocoder.h"
#include "app/platform/modules/module_entry.h"

namespace {

nimbril::FakeReverseGeocoder* lastGeocoder = nullptr;

}  // namespace

NIMBRIL_MODULE_EXPORT nimbril::ReverseGeocoder* nimbril_make_reverse_geocoder(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    lastGeocoder = new nimbril::FakeReverseGeocoder();
    return lastGeocoder;
}

// The made geocoder names the oldest waiting lookup's town; false when none waits.
NIMBRIL_MODULE_EXPORT bool nimbril_test_name_town(const char* town) {
    return lastGeocoder && lastGeocoder->answer(std::string(town));
}
