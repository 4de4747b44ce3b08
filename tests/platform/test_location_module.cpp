// Stands in for the location module in the lazy service's tests: the fake service, driven from
// the test through the functions below.
#include "app/platform/location/fake_location_service.h"
#include "app/platform/modules/module_entry.h"

namespace {

nimbril::FakeLocationService* lastService = nullptr;

}  // namespace

NIMBRIL_MODULE_EXPORT nimbril::LocationService* nimbril_make_location_service(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    lastService = new nimbril::FakeLocationService();
    lastService->accessNow = nimbril::LocationAccess::allowed;
    return lastService;
}

// The made service answers its waiting checks: services are on.
NIMBRIL_MODULE_EXPORT void nimbril_test_answer_checks() {
    if (lastService) lastService->answerChecks();
}

// The made service reports a position.
NIMBRIL_MODULE_EXPORT void nimbril_test_locate(double latitude, double longitude) {
    if (lastService) lastService->locate({latitude, longitude});
}

// What the made service was asked: access requests, fix requests and stops, in that order.
NIMBRIL_MODULE_EXPORT void nimbril_test_requests(int* counts) {
    if (!lastService) return;
    counts[0] = lastService->accessRequests;
    counts[1] = lastService->fixRequests;
    counts[2] = lastService->stops;
}
