#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtins/timer/timer_machine.h"
#include "app/sources/builtins/timer/timer_state.h"
#include "app/sources/native_source.h"
#include "app/sources/source_context.h"

namespace nimbril {

// The timer: countdowns, focus rounds with breaks, and a stopwatch on one card. It never ticks:
// it loads, applies, saves, shows, and sleeps until the machine says the card next changes; the
// card's views count between those moments from the dates the card carries.
class TimerSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The wait to the card's next change, and the wakes and clock changes that look again.
    struct Ports {
        Scheduler& scheduler;
        SystemEvents& events;
    };

    TimerSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~TimerSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void preferencesChanged() override { refresh(); }

    const TimerState& state() const { return m_state; }

    static constexpr const char* kStateKey = "state";
    static constexpr const char* kCardKey = "timer";

private:
    void refresh();
    // Saves the state, shows its card and sleeps until the machine's next deadline.
    void settle(const TimerMachine& rules, double now);
    void schedule(const TimerMachine& rules, double now);
    TimerMachine machine() const;
    double minutes(std::string_view name, double fallback) const;

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    const Clock& m_clock;
    TimerState m_state;
    std::optional<ScheduledTask> m_deadline;
    SystemEvents::Subscription m_events;
};

}  // namespace nimbril
