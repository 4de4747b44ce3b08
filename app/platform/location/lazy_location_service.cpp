#include "app/platform/location/lazy_location_service.h"

#include <utility>

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeLocationService = LocationService* (*)(const ModuleHost*);

}  // namespace

LazyLocationService::LazyLocationService(std::filesystem::path modules, Scheduler& scheduler)
    : m_service(std::move(modules), "nimbril-location", "nimbril_make_location_service",
                [](void* factory) {
                    return std::unique_ptr<LocationService>(
                        reinterpret_cast<MakeLocationService>(factory)(&programModuleHost()));
                }),
      m_checksAnswer(scheduler),
      m_requestFailure(scheduler) {}

LocationService* LazyLocationService::service() {
    LocationService* loaded = m_service.get();
    if (loaded && !m_handedOver) {
        m_handedOver = true;
        loaded->setHandlers(std::exchange(m_handlers, {}));
    }
    return loaded;
}

void LazyLocationService::checkEnabled(std::function<void(bool enabled)> done) {
    if (LocationService* loaded = service()) return loaded->checkEnabled(std::move(done));
    m_checks.push_back(std::move(done));
    if (m_checksAnswer.isScheduled()) return;
    m_checksAnswer.schedule(0, [this] {
        for (auto& check : std::exchange(m_checks, {}))
            if (check) check(false);
    });
}

LocationAccess LazyLocationService::access() const {
    if (m_handedOver) return m_service.get()->access();
    return LocationAccess::undetermined;
}

void LazyLocationService::setHandlers(Handlers handlers) {
    if (m_handedOver) return m_service.get()->setHandlers(std::move(handlers));
    m_handlers = std::move(handlers);
}

void LazyLocationService::requestAccess() {
    if (LocationService* loaded = service()) return loaded->requestAccess();
    failRequest();
}

void LazyLocationService::requestFix() {
    if (LocationService* loaded = service()) return loaded->requestFix();
    failRequest();
}

void LazyLocationService::stop() {
    m_requestFailure.cancel();
    if (m_handedOver) m_service.get()->stop();
}

void LazyLocationService::failRequest() {
    m_requestFailure.schedule(0, [this] {
        // Copied first: the handler may replace the handlers while it runs.
        if (auto handler = m_handlers.failed) handler(false);
    });
}

}  // namespace nimbril
