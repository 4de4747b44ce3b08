#include "app/platform/location/lazy_reverse_geocoder.h"

#include <utility>

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeReverseGeocoder = ReverseGeocoder* (*)(const ModuleHost*);

}  // namespace

LazyReverseGeocoder::LazyReverseGeocoder(std::filesystem::path modules, Scheduler& scheduler)
    : m_geocoder(std::move(modules), "nimbril-geocoder", "nimbril_make_reverse_geocoder",
                 [](void* factory) {
                     return std::unique_ptr<ReverseGeocoder>(
                         reinterpret_cast<MakeReverseGeocoder>(factory)(&programModuleHost()));
                 }),
      m_scheduler(scheduler) {}

void LazyReverseGeocoder::nameTown(LocationFix fix, Named named) {
    if (ReverseGeocoder* loaded = m_geocoder.get()) return loaded->nameTown(fix, std::move(named));
    m_scheduler.schedule(0, [named = std::move(named)] {
        if (named) named(std::nullopt);
    });
}

}  // namespace nimbril
