#pragma once

#include <filesystem>

#include "app/platform/location/reverse_geocoder.h"
#include "app/platform/modules/module_port.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// The running program's geocoder: geocode-glib in its module, loaded by the first lookup, so a
// run that never names a town maps none of its libraries. Without the module every lookup names
// no town, the answer coming later through `scheduler` (the reason is in the log). Main thread
// only.
class LazyReverseGeocoder final : public ReverseGeocoder {
public:
    LazyReverseGeocoder(std::filesystem::path modules, Scheduler& scheduler);

    void nameTown(LocationFix fix, Named named) override;

private:
    ModulePort<ReverseGeocoder> m_geocoder;
    Scheduler& m_scheduler;
};

}  // namespace nimbril
