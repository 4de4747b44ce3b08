#include "app/sources/builtins/checklist/checklist_clearing.h"

#include <string>

namespace nimbril::ChecklistClearing {
namespace {

constexpr int kMorningHour = 4;
constexpr double kHour = 3600;

}  // namespace

Rule rule(const std::optional<PreferenceValue>& value) {
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (text && *text == "hour") return Rule::hour;
    if (text && *text == "never") return Rule::never;
    return Rule::morning;
}

std::optional<double> cutoff(Rule rule, double now, const Calendar& calendar) {
    switch (rule) {
        case Rule::morning: {
            const auto today = calendar.atTimeOfDay(now, kMorningHour, 0);
            if (!today || *today <= now) return today;
            return calendar.addingDays(*today, -1);
        }
        case Rule::hour:
            return now - kHour;
        case Rule::never:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> due(Rule rule, double ticked, const Calendar& calendar) {
    switch (rule) {
        case Rule::morning: {
            const auto sameDay = calendar.atTimeOfDay(ticked, kMorningHour, 0);
            if (sameDay && *sameDay > ticked) return sameDay;
            const auto dayStart = calendar.startOfDay(ticked);
            const auto nextDay = dayStart ? calendar.addingDays(*dayStart, 1) : std::nullopt;
            const auto next = nextDay ? calendar.atTimeOfDay(*nextDay, kMorningHour, 0) : std::nullopt;
            // Strictly later, whatever the calendar did, so a schedule never wakes for the same moment.
            if (next && *next > ticked) return next;
            return std::nullopt;
        }
        case Rule::hour:
            return ticked + kHour;
        case Rule::never:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace nimbril::ChecklistClearing
