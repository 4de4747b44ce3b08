#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/platform/subscription.h"

namespace nimbril {

// What changed about the computer's power.
enum class PowerChange {
    sources,       // a power source appeared, went, or changed its level, state or estimate
    lowPowerMode,  // power saving was switched on or off
};

// The computer's power sources as descriptions: one JSON object per source, in the system's
// order, with the keys "Type" ("InternalBattery" for the computer's own battery), "Is Present",
// "Current Capacity", "Max Capacity", "Power Source State" ("AC Power" or "Battery Power"),
// "Is Charging", "Is Charged", "Time to Empty" and "Time to Full Charge" (minutes, -1 while
// unknown). Whether power saving is on, and news of changes of both, on the main thread.
class PowerSources {
public:
    using Handler = std::function<void(PowerChange)>;

    virtual ~PowerSources() = default;

    virtual std::vector<nlohmann::json> descriptions() = 0;
    virtual bool isLowPowerMode() = 0;

    [[nodiscard]] Subscription subscribe(Handler handler) { return m_handlers.subscribe(std::move(handler)); }
    bool isWatched() const { return !m_handlers.empty(); }

protected:
    void announce(PowerChange change) { m_handlers.deliver(change); }

private:
    HandlerList<PowerChange> m_handlers;
};

// Answers what a test sets and announces what it sends.
class FakePowerSources final : public PowerSources {
public:
    std::vector<nlohmann::json> descriptions() override {
        ++reads;
        return sources;
    }
    bool isLowPowerMode() override { return lowPowerMode; }
    void send(PowerChange change) { announce(change); }

    std::vector<nlohmann::json> sources;
    bool lowPowerMode = false;
    int reads = 0;
};

}  // namespace nimbril
