#include "app/platform/calendar/memory_calendar_store.h"

namespace nimbril {

void MemoryCalendarStore::requestAccess(std::function<void()> done) {
    ++requests;
    m_pending.push_back(std::move(done));
}

void MemoryCalendarStore::answerRequests(CalendarAccess answer) {
    accessState = answer;
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& done : pending)
        if (done) done();
}

std::vector<CalendarEventRecord> MemoryCalendarStore::events(double from, double to) const {
    ++fetches;
    windows.emplace_back(from, to);
    std::vector<CalendarEventRecord> list;
    for (const auto& event : stored) {
        const auto& record = event.record;
        // Overlapping the window; an event without length belongs to the moment it starts at.
        const bool overlaps =
            record.start < to && (record.end > from || (record.end <= record.start && record.start >= from));
        if (overlaps) list.push_back(record);
    }
    return list;
}

std::optional<bool> MemoryCalendarStore::repeats(std::string_view id) const {
    for (const auto& event : stored)
        if (event.record.id && *event.record.id == id) return event.repeats;
    return std::nullopt;
}

}  // namespace nimbril
