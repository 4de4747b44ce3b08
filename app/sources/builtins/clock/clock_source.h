#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtins/clock/clock_places.h"
#include "app/sources/native_source.h"
#include "app/sources/source_context.h"

namespace nimbril {

// The world clock: one live clock card for each place of its "places" option, or for this
// computer's zone when the option names none. It never ticks: it shows its cards and sleeps
// until the next moment a card's texts can change (a midnight, 06:00 or 18:00, a daylight-saving
// change), or until the zone changes, the computer wakes or the option changes.
class ClockSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The waits to the next minute, and the wakes and zone changes that redraw at once.
    struct Ports {
        Scheduler& scheduler;
        SystemEvents& events;
    };

    ClockSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~ClockSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string&, const std::string&, const std::optional<std::string>&) override {}
    void preferencesChanged() override { emit(); }

    // What the option shows: its entries, or the local zone's place when it names none.
    static std::vector<ClockPlaces::Resolution> resolutions(const std::optional<std::string>& text,
                                                            std::string_view localZone);

    // The card key of an entry: the slug of a place's title, "unknown-" and the slug of other text.
    static std::string key(const ClockPlaces::Resolution& resolution);

    // A wake-up comes at least this many seconds after the emit that plans it.
    static constexpr double kShortestWait = 1;

private:
    void emit();

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::vector<std::string> m_shownKeys;
    std::optional<ScheduledTask> m_wakeup;
    SystemEvents::Subscription m_events;
    bool m_running = false;
};

}  // namespace nimbril
