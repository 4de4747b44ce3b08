#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/platform/power/power_sources.h"
#include "app/platform/scheduler.h"
#include "app/sources/builtins/battery/battery_monitor.h"
#include "app/sources/native_source.h"
#include "app/system/preference_definition.h"

namespace nimbril {

class SourceContext;
class SystemDestinations;

// The battery card, "internal": calm with the level and the time left, an alert when the battery
// runs low and again when it runs very low, and a short card when the adapter is plugged in or
// charging completes. It follows the power sources and power saving; a computer without a battery
// gets no card and nothing is watched. It saves nothing.
//
// Main thread only.
class BatterySource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();
    // A moment's settle wait runs this much past its end, so the moment is surely over.
    static constexpr double kSettleSlack = 0.05;

    // The power it follows, the settle waits and the power settings the card opens.
    struct Ports {
        PowerSources& power;
        Scheduler& scheduler;
        SystemDestinations& destinations;
    };

    BatterySource(std::shared_ptr<SourceContext> context, Ports ports);
    ~BatterySource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void preferenceChanged(const std::string& name) override;

    // The reading of the computer's own battery: the first description that reads as one, with
    // power saving added when the description does not say so itself.
    static std::optional<BatteryReading> read(PowerSources& power);
    // The low threshold the "lowLevel" option asks for, from 0.1 to 0.5; 0.2 when it is unreadable.
    static double lowThreshold(const std::optional<PreferenceValue>& value);

    const BatteryMonitor& monitor() const { return m_monitor; }

private:
    void applyThresholds();
    void update();
    void render(const BatteryMonitor::Output& output);

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    BatteryMonitor m_monitor;
    std::optional<ScheduledTask> m_settle;
    Subscription m_changes;
    std::optional<VeskDraft> m_lastDraft;
};

}  // namespace nimbril
