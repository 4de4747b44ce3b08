#include "app/sources/builtins/system/system_payloads.h"

#include <algorithm>
#include <cmath>

#include "app/design/formatting.h"

namespace nimbril::SystemPayloads {
namespace {

using Formatting::Density;

constexpr double kGibibyte = 1073741824.0;
constexpr double kGigabyte = 1e9;
constexpr std::size_t kSeriesMinimum = 2;

// Opens the desktop's own process monitor.
VeskAction monitorButton() {
    VeskAction action;
    action.id = "activity";
    action.label = "System Monitor";
    action.icon = "chart.bar.xaxis";
    return action;
}

VeskAction storageButton() {
    VeskAction action;
    action.id = "storage";
    action.label = "Storage Settings";
    action.role = VeskAction::Role::Primary;
    action.icon = "internaldrive";
    return action;
}

std::string percent(double fraction, std::string_view locale) {
    return Formatting::string(TypedValue::percent(fraction, 0), Density::regular, locale);
}

VeskDraft card(std::string key, std::string icon) {
    VeskDraft draft;
    draft.key = std::move(key);
    draft.icon = std::move(icon);
    return draft;
}

}  // namespace

VeskDraft cpu(const CPUFigures& figures, std::string_view locale) {
    VeskDraft draft = card("cpu", "cpu");
    draft.state = figures.isAlerting ? VeskState::Attention : VeskState::Idle;
    draft.title = figures.isAlerting ? "High CPU usage" : "CPU";
    if (figures.isAlerting)
        draft.subtitle = figures.leader ? "Mostly " + *figures.leader
                                        : "Above " + percent(figures.busyThreshold, locale) + " for over a minute";
    else if (figures.usage)
        draft.subtitle =
            "User " + percent(figures.usage->user, locale) + " · System " + percent(figures.usage->system, locale);
    else
        draft.subtitle = "Measuring…";
    if (figures.usage) {
        StatContent stat{TypedValue::percent(figures.usage->load(), 0), {}, {}, {}, false};
        if (figures.series.size() >= kSeriesMinimum) stat.series = figures.series;
        draft.content = std::move(stat);
    } else {
        draft.content = messageStatContent();
    }
    draft.actions = {monitorButton()};
    return draft;
}

VeskDraft memory(std::optional<std::uint64_t> used, std::uint64_t total, MemoryPressure pressure,
                 const std::optional<std::string>& leader, std::string_view locale) {
    VeskDraft draft = card("memory", "memorychip");
    std::optional<std::string> usedText;
    if (used)
        usedText = Formatting::number(double(*used) / kGibibyte, std::nullopt, 1, Density::regular, locale) + " of " +
                   Formatting::number(double(total) / kGibibyte, std::string("GB"), 0, Density::regular, locale);
    if (pressure == MemoryPressure::Normal) {
        draft.title = "Memory";
        draft.subtitle = usedText;
    } else {
        draft.state = VeskState::Attention;
        draft.title = pressure == MemoryPressure::Warning ? "Memory pressure is high" : "Memory pressure is critical";
        std::string subtitle = leader ? "Mostly " + *leader : "";
        if (usedText) subtitle += (subtitle.empty() ? "" : " · ") + *usedText + " used";
        draft.subtitle = std::move(subtitle);
    }
    if (used)
        draft.content = StatContent{
            TypedValue::percent(std::min(double(*used) / double(std::max<std::uint64_t>(total, 1)), 1.0), 0),
            {},
            {},
            {},
            false};
    else
        draft.content = messageStatContent();
    draft.actions = {monitorButton()};
    return draft;
}

VeskDraft disk(const DiskVolume& volume, bool isAlerting, std::string_view locale) {
    VeskDraft draft = card("disk", "internaldrive");
    const double available = double(volume.available) / kGigabyte;
    if (isAlerting) {
        draft.state = VeskState::Attention;
        draft.title = "Disk almost full";
        draft.subtitle =
            Formatting::number(available, std::string("GB"), 1, Density::regular, locale) + " left on " + volume.name;
        draft.actions = {storageButton()};
    } else {
        draft.title = "Disk";
        draft.subtitle = "Free of " + decimalGigabytes(volume.total, locale) + " · " + volume.name;
    }
    draft.content = StatContent{
        TypedValue::number(available, std::string("GB"), available < 100 ? 1 : 0), {}, {}, {}, std::nullopt};
    return draft;
}

std::string decimalGigabytes(std::int64_t bytes, std::string_view locale) {
    const double gigabytes = double(bytes) / kGigabyte;
    if (gigabytes < 1000) return Formatting::number(gigabytes, std::string("GB"), 0, Density::regular, locale);
    const int digits = std::fmod(gigabytes, 1000) >= 50 ? 1 : 0;
    return Formatting::number(gigabytes / 1000, std::string("TB"), digits, Density::regular, locale);
}

}  // namespace nimbril::SystemPayloads
