#pragma once

#include "app/platform/location/location_service.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// A run without a location service: location services read as off and access as denied, so no
// position is ever asked for. The one answer it gives comes on the next turn of `scheduler`.
class NoLocationService final : public LocationService {
public:
    explicit NoLocationService(Scheduler& scheduler) : m_scheduler(scheduler) {}

    void checkEnabled(std::function<void(bool enabled)> done) override {
        m_scheduler.schedule(0, [done = std::move(done)] { done(false); });
    }
    LocationAccess access() const override { return LocationAccess::denied; }
    void setHandlers(Handlers) override {}
    void requestAccess() override {}
    void requestFix() override {}
    void stop() override {}

private:
    Scheduler& m_scheduler;
};

}  // namespace nimbril
