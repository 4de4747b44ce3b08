#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/sources/builtins/battery/battery_reading.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// Turns successive battery readings into the one battery card: calm with the level and the time
// left, an alert when the level runs low and again when it runs very low (with a little
// hysteresis), and two short moments, plugging in and charging complete, that settle back to the
// calm card. A value its owner keeps and feeds; it never reads the platform.
struct BatteryMonitor {
    enum class Alert { none, low, critical };
    enum class Moment { charging, charged };

    struct Output {
        VeskDraft draft;
        bool rearm = false;              // take the card down and show it anew
        std::optional<double> settleAt;  // when the owner must call settle()
        friend bool operator==(const Output&, const Output&) = default;
    };

    static constexpr double kMomentSeconds = 6;
    static constexpr const char* kCardKey = "internal";

    double lowThreshold = 0.2;
    double criticalThreshold = 0.1;
    Alert alert = Alert::none;
    std::optional<Moment> moment;
    std::optional<double> momentUntil;
    std::optional<BatteryReading> last;

    Output ingest(const BatteryReading& reading, double now);
    // Ends a moment whose time is up; nothing when there is none.
    std::optional<Output> settle(double now);
    // The card for a reading from the current alert and moment; changes nothing.
    VeskDraft draft(const BatteryReading& reading, double now) const;

    static std::string icon(const BatteryReading& reading);
    // Minutes as people read a time left: above an hour to the nearest five ("1h 5m").
    static std::string minutesText(std::int64_t minutes);

private:
    std::optional<Moment> momentAt(double now) const;
    static std::optional<std::string> calmSubtitle(const BatteryReading& reading);
};

}  // namespace nimbril
