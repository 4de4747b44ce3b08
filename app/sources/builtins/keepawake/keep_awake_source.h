#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/keepawake/keep_awake_input.h"
#include "app/sources/builtins/keepawake/keep_awake_state.h"
#include "app/sources/native_source.h"

namespace nimbril {

class PowerSources;
class SourceContext;
class SystemEvents;
class SystemLoad;
class WakeHolding;

// Keeps the computer from sleeping on request: for a while, until a clock time or with no limit,
// optionally letting the screen sleep. It turns itself off when its time is up, and on battery at
// or under the chosen level. The state is saved, so keep-awake comes back when the application
// restarts but not when the computer does. One card, "awake".
//
// Main thread only. Where the wake holder refuses it cannot turn on.
class KeepAwakeSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    static constexpr const char* kStateKey = "state";
    static constexpr const char* kCardKey = "awake";

    // What holds the computer awake, the battery it turns off for, the boot time a saved state must
    // be younger than, the deadline's wait, and the wakes and clock changes that look again.
    struct Ports {
        WakeHolding& wake;
        PowerSources& power;
        SystemLoad& load;
        Scheduler& scheduler;
        SystemEvents& events;
    };

    KeepAwakeSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~KeepAwakeSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void preferenceChanged(const std::string&) override { refresh(); }

    const std::optional<KeepAwakeState>& state() const { return m_state; }
    bool startedUnderFloor() const { return m_startedUnderFloor; }

    static std::string failureNotice(KeepAwakeInput::Failure failure);

private:
    void refresh();
    void commit(double now);
    void schedule(double now);
    void watchBattery(bool on);
    bool isUnderFloor() const;
    void powerChanged();

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    bool m_startedUnderFloor = false;
    std::optional<KeepAwakeState> m_state;
    std::optional<std::string> m_notice;
    std::optional<ScheduledTask> m_deadline;
    Subscription m_power;
    bool m_watchingBattery = false;
    Subscription m_events;
};

}  // namespace nimbril
