#pragma once

#include "app/platform/location/reverse_geocoder.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// A run without a geocoder: no town is ever named. The answer comes on the next turn of
// `scheduler`.
class NoReverseGeocoder final : public ReverseGeocoder {
public:
    explicit NoReverseGeocoder(Scheduler& scheduler) : m_scheduler(scheduler) {}

    void nameTown(LocationFix, Named named) override {
        m_scheduler.schedule(0, [named = std::move(named)] {
            if (named) named(std::nullopt);
        });
    }

private:
    Scheduler& m_scheduler;
};

}  // namespace nimbril
