#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/model/store/vesk_source.h"
#include "app/model/vesk_payload.h"
#include "app/model/vesk_state.h"
#include "app/platform/scheduler.h"

namespace nimbril {

class Clock;
class VeskStore;

// Fills the notch with lively sample cards for showing the application without producers: a
// revenue figure that drifts, a coding agent that cycles through its states, a meeting about to
// start and a deployment that finishes. Posts into the store like any producer, every three
// seconds. Main thread only; its waits end with it.
class DemoSource {
public:
    static constexpr double kTickSeconds = 3;
    static constexpr std::size_t kSeriesLength = 24;
    static constexpr double kNoise = 60;

    // `draw` gives the revenue's noise, a number from -60 to 60; by default an even random draw.
    DemoSource(VeskStore& store, const Clock& clock, Scheduler& scheduler, std::function<double()> draw = {});

    // Begins a fresh run, ending the one under way.
    void start();

    static const VeskSource& payments();
    static const VeskSource& agentSource();
    static const VeskSource& calendar();
    static const VeskSource& deploys();

private:
    void send(VeskPayload payload, const VeskSource& source);
    void tick();

    VeskStore& m_store;
    const Clock& m_clock;
    std::function<double()> m_draw;
    ScheduledTask m_wait;
    // The run under way.
    std::int64_t m_seq = 1;
    double m_startedAt = 0;
    std::int64_t m_tick = 0;
    double m_revenue = 0;
    std::vector<double> m_series;
    std::optional<double> m_deploy;
    VeskState m_agent = VeskState::Running;
};

}  // namespace nimbril
