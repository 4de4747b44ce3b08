#pragma once

#include <vector>

#include "app/platform/location/location_service.h"
#include "app/platform/modules/module_port.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// The location service of the running program: GeoClue through Qt Positioning in its module,
// loaded by the first check or request, so a run that never asks where the computer is maps no Qt
// Positioning. Handlers set before then are handed to the loaded service. Without the module the
// answers are GeoClue's own when it cannot be reached: services count as off and every request
// fails (not denied), each answer coming later through `scheduler`, never from inside the call
// (the reason is in the log). Main thread only.
class LazyLocationService final : public LocationService {
public:
    LazyLocationService(std::filesystem::path modules, Scheduler& scheduler);

    void checkEnabled(std::function<void(bool enabled)> done) override;
    // Nothing needs loading to say so: access is undetermined until the first request of a run.
    LocationAccess access() const override;
    void setHandlers(Handlers handlers) override;
    void requestAccess() override;
    void requestFix() override;
    void stop() override;

private:
    // The loaded service with the handlers handed over; null without the module.
    LocationService* service();
    void failRequest();

    ModulePort<LocationService> m_service;
    bool m_handedOver = false;
    // Until the service is loaded, or for good without the module.
    Handlers m_handlers;
    std::vector<std::function<void(bool)>> m_checks;
    // Declared after what their tasks touch, so they are cancelled first.
    ScheduledTask m_checksAnswer;
    ScheduledTask m_requestFailure;
};

}  // namespace nimbril
