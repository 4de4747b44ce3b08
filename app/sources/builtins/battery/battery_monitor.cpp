#include "app/sources/builtins/battery/battery_monitor.h"

#include <algorithm>
#include <vector>

#include "app/design/formatting.h"

namespace nimbril {
namespace {

constexpr double kMargin = 0.0001;
// Above the low threshold by this much the low alert clears.
constexpr double kClearBand = 0.02;
constexpr double kChargedLevel = 0.995;
constexpr const char* kSeparator = " · ";
// Longer than any battery lasts; keeps the rounding below in range.
constexpr std::int64_t kLongestMinutes = 1'000'000'000;

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += kSeparator;
        text += part;
    }
    return text;
}

std::string levelText(double level) {
    return Formatting::string(TypedValue::percent(level, 0), Formatting::Density::regular);
}

std::string untilFull(const BatteryReading& reading) {
    return reading.minutesToFull ? BatteryMonitor::minutesText(*reading.minutesToFull) + " until full" : std::string();
}

// Power saving is the power-profiles service's "power-saver"; its settings live with power.
VeskAction powerSaverButton() {
    VeskAction action;
    action.id = "settings";
    action.label = "Power Saver…";
    action.icon = "leaf.fill";
    return action;
}

}  // namespace

BatteryMonitor::Output BatteryMonitor::ingest(const BatteryReading& reading, double now) {
    bool rearm = false;
    if (reading.isPluggedIn) {
        alert = Alert::none;
        if (last) {
            if (!last->isPluggedIn) {
                moment = Moment::charging;
                momentUntil = now + kMomentSeconds;
            } else if (last->level < kChargedLevel && reading.level >= kChargedLevel && reading.isCharged) {
                moment = Moment::charged;
                momentUntil = now + kMomentSeconds;
            }
        }
    } else {
        moment.reset();
        momentUntil.reset();
        if (reading.level <= criticalThreshold + kMargin) {
            if (alert != Alert::critical) {
                rearm = alert == Alert::low;
                alert = Alert::critical;
            }
        } else if (reading.level <= lowThreshold + kMargin) {
            if (alert == Alert::none) alert = Alert::low;
        } else if (reading.level > lowThreshold + kClearBand) {
            alert = Alert::none;
        }
    }
    last = reading;
    return Output{draft(reading, now), rearm, momentUntil};
}

std::optional<BatteryMonitor::Output> BatteryMonitor::settle(double now) {
    if (!momentUntil || now < *momentUntil || !last) return std::nullopt;
    moment.reset();
    momentUntil.reset();
    return Output{draft(*last, now), false, std::nullopt};
}

std::optional<BatteryMonitor::Moment> BatteryMonitor::momentAt(double now) const {
    if (!moment || !momentUntil || *momentUntil <= now) return std::nullopt;
    return moment;
}

VeskDraft BatteryMonitor::draft(const BatteryReading& reading, double now) const {
    VeskDraft card;
    card.key = kCardKey;
    card.icon = icon(reading);
    StatContent content;
    content.value = TypedValue::percent(reading.level, 0);
    card.content = content;
    const auto shownMoment = momentAt(now);
    if (shownMoment == Moment::charging) {
        card.state = VeskState::Success;
        card.title = "Charging";
        card.subtitle = joined({levelText(reading.level), untilFull(reading)});
    } else if (shownMoment == Moment::charged) {
        card.state = VeskState::Success;
        card.title = "Fully charged";
    } else if (alert != Alert::none && !reading.isPluggedIn) {
        const bool critical = alert == Alert::critical;
        card.state = VeskState::Attention;
        card.title = critical ? "Battery very low" : "Battery low";
        const std::string left =
            reading.minutesToEmpty ? "About " + minutesText(*reading.minutesToEmpty) + " left" : std::string();
        card.subtitle = joined({left, std::string("Plug in ") + (critical ? "now" : "soon")});
        if (!reading.isLowPowerMode) card.actions.push_back(powerSaverButton());
    } else {
        card.state = VeskState::Idle;
        card.title = "Battery";
        card.subtitle = calmSubtitle(reading);
    }
    return card;
}

std::optional<std::string> BatteryMonitor::calmSubtitle(const BatteryReading& reading) {
    std::string text;
    if (reading.isPluggedIn && reading.isCharging)
        text = joined({"Charging", untilFull(reading)});
    else if (reading.isPluggedIn)
        text = reading.isCharged ? "Charged" : "Not charging";
    else if (reading.minutesToEmpty)
        text = minutesText(*reading.minutesToEmpty) + " left";
    if (reading.isLowPowerMode) text = joined({"Power Saver", text});
    if (text.empty()) return std::nullopt;
    return text;
}

std::string BatteryMonitor::minutesText(std::int64_t minutes) {
    std::int64_t m = std::clamp<std::int64_t>(minutes, 0, kLongestMinutes);
    if (m >= 61) m = (m + 2) / 5 * 5;
    return Formatting::duration(static_cast<double>(m) * 60, Formatting::Density::regular);
}

std::string BatteryMonitor::icon(const BatteryReading& reading) {
    if (reading.isPluggedIn && (reading.isCharging || reading.isCharged)) return "battery.100percent.bolt";
    if (reading.level < 0.13) return "battery.0percent";
    if (reading.level < 0.38) return "battery.25percent";
    if (reading.level < 0.63) return "battery.50percent";
    if (reading.level < 0.88) return "battery.75percent";
    return "battery.100percent";
}

}  // namespace nimbril
